// The reception desk as a receptionist meets it, on the real server at 1366x768, in English and in Arabic:
// the front desk's cancelled bill and its cancel question (a library question box, in the session's
// language and direction), the front desk as a small window that grows and moves, a picker kept in front
// of the screen that opened it, the keys of the login form and of a picker, and, at the 1366x657 page a
// maximised browser leaves on that screen, every screen of the main form, the windows those screens open
// (user and group details, pickers, vouchers, prompts, every report's dialog) and the cash invoice fitting
// the window and, in English, showing English grid headers and names. Screenshots of the reception screens go
// to artifacts/.
const { test, expect } = require('@playwright/test');
const { byName, dialog, messageBox, admin, open, submitLogin, sql } = require('../main_page');

const shot = (page, name) => page.screenshot({ path: `artifacts/desk-${name}.png` });

const today = () => sql("SELECT strftime('%Y%m%d', 'now', 'localtime')");

// Today: an unpaid cash bill (8001) and one already cancelled (8002), of one patient and doctor.
function seedBills() {
  sql(`DELETE FROM Bills_a WHERE Bill_id IN (8001, 8002);
  INSERT OR IGNORE INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e) VALUES (8101, 1, 8101, 'سلمى', 'Salma');
  INSERT OR IGNORE INTO Doctors (Doctor_id, Name_a, Name_e) VALUES (81, 'د. هدى', 'Dr. Huda');
  INSERT INTO Bills_a (Bill_type, Bill_id, Bill_date, Bill_time, Doctor_id, Clinic_id, Cust_id, Total_Cost, Co_disc, Pat_disc,
    Amount, Deleted) VALUES (1, 8001, ${today()}, 900, 81, 1, 8101, 150, 0, 0, 0, 0);
  INSERT INTO Bills_a (Bill_type, Bill_id, Bill_date, Bill_time, Doctor_id, Clinic_id, Cust_id, Total_Cost, Co_disc, Pat_disc,
    Amount, Deleted) VALUES (1, 8002, ${today()}, 800, 81, 1, 8101, 200, 0, 0, 0, 1);`);
}

// The cancelled bill's patient with a name as long as names come, waiting for the radiology section (the
// longest state): the worst row for the width of the list.
function seedLongRow() {
  sql(`INSERT OR IGNORE INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e) VALUES (8103, 1, 8103,
    'سلمى عبد الرحمن بن عبد العزيز الهاشمي القرشي', 'Salma Abdulrahman bin Abdulaziz Al-Hashimi Al-Qurashi');
  UPDATE Bills_a SET Cust_id = 8103 WHERE Bill_id = 8002;
  DELETE FROM Wait_List WHERE WaitingId = 8002;
  INSERT INTO Wait_List (WaitingId, Doctor_id, Clinic_id, Cust_id, Bill_id, Bill_type, State)
    VALUES (8002, 81, 1, 8103, 8002, 1, 3);`);
}

// How far a cell's or title's text (its first node: a title's resize grip is not text) runs past the room
// its box gives it, in pixels; 0 or less when it is read whole.
const textPastBox = (box) => {
  const range = document.createRange();
  range.setStartBefore(box.firstChild);
  range.setEndAfter(box.querySelector('.row-mark') || box.firstChild);
  const style = getComputedStyle(box);
  const room = box.clientWidth - parseFloat(style.paddingInlineStart) - parseFloat(style.paddingInlineEnd);
  return range.getBoundingClientRect().width - room;
};

async function logIn(page) {
  await byName(page, 'btnLogin').click();
  const form = await submitLogin(page, admin.name, admin.password);
  await expect(form).toHaveCount(0);
  await expect(byName(page, 'PF1')).toBeVisible();
}

const windowTitled = (page, title) => page.locator('.window', {
  has: page.locator('.window-title', { hasText: title }),
});

// The grid row whose cells include `serial` (a bill's number).
const billRow = (scope, serial) =>
  scope.locator('tbody tr').filter({ has: scope.page().locator('td', { hasText: new RegExp(`^${serial}$`) }) });

async function openFrontDesk(page) {
  await byName(page, 'btnc_Transactions').click();
  await byName(page, 'btn_FrontDesk').click();
  const desk = page.locator('.window', { has: byName(page, 'btnNormalPat') });
  await expect(desk).toHaveCount(1);
  return desk;
}

for (const lang of ['en', 'ar']) {
  const t = (en, ar) => (lang === 'ar' ? ar : en);

  test.describe(`in ${lang === 'ar' ? 'Arabic' : 'English'}`, () => {
    test(
      'the front desk shows a cancelled bill as cancelled, owing nothing, and asks in the session\'s language before cancelling',
      async ({ page }) => {
        const errors = await open(page, lang);
        seedBills();
        seedLongRow();
        await logIn(page);
        const desk = await openFrontDesk(page);
        // Every column shows within the list, the last one's title whole, however long the name and the
        // state ("Waiting for the Radiology Section"): nothing scrolls sideways, and every title reads whole.
        const list = desk.locator('.grid-scroll');
        expect(await list.evaluate((el) => el.scrollWidth - el.clientWidth)).toBeLessThanOrEqual(0);
        const titles = desk.locator('thead th');
        for (let i = 0; i < (await titles.count()); ++i) {
          expect(await titles.nth(i).evaluate(textPastBox), await titles.nth(i).innerText()).toBeLessThanOrEqual(0.5);
        }
        const cancelled = billRow(desk, '8002');
        const live = billRow(desk, '8001');
        // Both stay listed; only the cancelled one is marked, and what it owes shows as nothing.
        await expect(cancelled).toHaveClass(/cancelled/);
        await expect(cancelled.locator('.row-mark')).toHaveText(t('Cancelled', 'ملغاة'));
        // The mark is read whole beside the time, not cut by the column.
        expect(await cancelled.locator('td').first().evaluate(textPastBox)).toBeLessThanOrEqual(0.5);
        await expect(live).not.toHaveClass(/cancelled/);
        const debit = async (row) => row.locator('td').nth(10).innerText();
        expect(await debit(cancelled)).toBe('0');
        expect(await debit(live)).not.toBe('0');
        // A yes/no column reads as words of the session's language, never the database's FALSE.
        await expect(desk.locator('tbody')).not.toContainText('FALSE');
        await shot(page, `front-desk-${lang}`);

        await live.click();
        await byName(desk, 'btnDel').click();
        const box = messageBox(page);
        await expect(box).toBeVisible();
        await expect(box).toHaveAttribute('dir', t('ltr', 'rtl'));
        await expect(box.locator('.box-title')).toHaveText(t('Alert', 'تنبيه'));
        await expect(box.locator('.box-buttons button')).toHaveText([t('Yes', 'نعم'), t('No', 'لا')]);
        await shot(page, `cancel-question-${lang}`);
        await box.locator('.box-buttons button', { hasText: t('Yes', 'نعم') }).click();
        await expect(box).toHaveCount(0);
        await expect(live).toHaveClass(/cancelled/);
        expect(await debit(live)).toBe('0');
        expect(sql('SELECT Deleted FROM Bills_a WHERE Bill_id = 8001')).toBe('1');
        expect(errors).toEqual([]);
      });

    test(
      'the front desk opens as a small window with room for four bills, grows by its corner and moves by its title',
      async ({ page }) => {
        await open(page, lang);
        seedBills();
        sql(`DELETE FROM Bills_a WHERE Bill_id BETWEEN 8011 AND 8016;
      ${
            [1, 2, 3, 4, 5, 6]
              .map(
                (i) => `INSERT INTO Bills_a (Bill_type, Bill_id, Bill_date, Bill_time, Doctor_id, Clinic_id, Cust_id,
        Total_Cost, Co_disc, Pat_disc, Amount, Deleted) VALUES (1, ${8010 + i}, ${today()}, ${
                  1000 + i}, 81, 1, 8101, 50, 0, 0, 0, 0);`)
              .join('')}`);
        await logIn(page);
        const desk = await openFrontDesk(page);
        const scroller = desk.locator('.grid-scroll');
        // Rows shown whole between the list's header and its bottom edge.
        const rowsShown = () => scroller.evaluate((s) => {
          const bottom = s.getBoundingClientRect().bottom;
          const head = s.querySelector('thead').getBoundingClientRect().bottom;
          return [...s.querySelectorAll('tbody tr')]
            .filter((tr) => {
              const r = tr.getBoundingClientRect();
              return r.top >= head - 1 && r.bottom <= bottom + 1;
            })
            .length;
        });
        // Eight bills of the day at least (the other tests may add theirs).
        await expect(billRow(desk, '8016')).toHaveCount(1);
        expect(await rowsShown()).toBe(4);
        const small = await desk.boundingBox();
        expect(small.height).toBeLessThan(768 / 2);

        // The resize corner is at the window's bottom end: right in English, left in Arabic.
        const cornerX = lang === 'ar' ? small.x + 4 : small.x + small.width - 4;
        await page.mouse.move(cornerX, small.y + small.height - 4);
        await page.mouse.down();
        await page.mouse.move(cornerX, small.y + small.height + 150, { steps: 5 });
        await page.mouse.up();
        await expect.poll(rowsShown).toBeGreaterThan(6);

        // Dragged by its title, the window goes where it is put, but never takes its title off the screen.
        const title = desk.locator('.window-title');
        const drag = async (dy) => {
          const at = await title.boundingBox();
          await page.mouse.move(at.x + 20, at.y + 5);
          await page.mouse.down();
          await page.mouse.move(at.x + 20, at.y + 5 + dy, { steps: 5 });
          await page.mouse.up();
        };
        const before = await desk.boundingBox();
        await drag(-40);
        expect(Math.round((await desk.boundingBox()).y)).toBe(Math.round(before.y - 40));
        await drag(5000);
        const moved = await title.boundingBox();
        expect(moved.y + moved.height).toBeLessThanOrEqual(768);
        // Moved out of the way, it uncovers the main form's sections.
        await byName(page, 'btnc_Transactions').click();
        await byName(page, 'btn_Reservations').click();
        await expect(page.locator('.window', { has: byName(page, 'pnlCalendar') })).toHaveCount(1);
      });

    test(
      'a section of the main menu drops down in front of the open windows, and goes with Escape or a press outside it',
      async ({ page }) => {
        const errors = await open(page, lang);
        await logIn(page);
        const desk = await openFrontDesk(page);
        // Every button of the section is the first thing under its centre: none lies behind the front desk.
        const behind = (panel) => panel.evaluate(
          (p) => [...p.querySelectorAll('button[data-name]')]
                   .filter((b) => {
                     const r = b.getBoundingClientRect();
                     return !b.contains(document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2));
                   })
                   .map((b) => b.dataset.name));
        const setup = byName(page, 'scr2');
        await byName(page, 'btnc_Setupdata').click();
        await expect(setup).toBeVisible();
        expect(await behind(setup)).toEqual([]);
        await page.keyboard.press('Escape');
        await expect(setup).toBeHidden();
        await expect(desk).toHaveCount(1);

        // A press on the window below it takes it away too; then the next section opens a screen at once.
        await byName(page, 'btnc_Setupdata').click();
        await expect(setup).toBeVisible();
        const grid = await desk.locator('.grid-scroll').boundingBox();
        await page.mouse.click(grid.x + grid.width / 2, grid.y + grid.height - 8);
        await expect(setup).toBeHidden();
        await byName(page, 'btnc_Transactions').click();
        expect(await behind(byName(page, 'scr3'))).toEqual([]);
        await byName(page, 'btn_Reservations').click();
        await expect(page.locator('.window', { has: byName(page, 'pnlCalendar') })).toHaveCount(1);
        await expect(byName(page, 'scr3')).toBeHidden();
        expect(errors).toEqual([]);
      });

    test(
      'a picker that a starting screen opens stays in front of that screen, its search boxes as wide as its list',
      async ({ page }) => {
        await open(page, lang);
        await logIn(page);
        await byName(page, 'btnc_Transactions').click();
        await byName(page, 'btnPatHistory').click();
        const picker = dialog(page);
        await expect(byName(picker, 'btnSelect')).toBeVisible();
        await expect(page.locator('.window', { has: byName(page, 'xLastBone') })).toHaveCount(1);
        // What lies at the picker's centre is the picker, not the history file shown after it.
        const inFront = await picker.evaluate((w) => {
          const r = w.getBoundingClientRect();
          return w.contains(document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2));
        });
        expect(inFront).toBe(true);
        // Its search boxes, docked above the list, run the list's whole width.
        const boxes = await picker.locator('.field-grid').first().boundingBox();
        const list = await picker.locator('.grid').boundingBox();
        expect(Math.abs(boxes.width - list.width)).toBeLessThan(2);
      });

    test('Enter in the login\'s password box logs in, and Tab stays inside the login form', async ({ page }) => {
      await open(page, lang);
      await byName(page, 'btnLogin').click();
      const form = dialog(page);
      await byName(form, 'XUserName').fill(admin.name);
      await byName(form, 'XPassword').fill(admin.password);
      await byName(form, 'XPassword').focus();
      // Round the form twice, both ways: the focus never leaves it for the page behind.
      for (const key of [...Array(12).fill('Tab'), ...Array(12).fill('Shift+Tab')]) {
        await page.keyboard.press(key);
        expect(await form.evaluate((el) => el.contains(document.activeElement))).toBe(true);
      }
      await byName(form, 'XPassword').focus();
      await page.keyboard.press('Enter');
      await expect(form).toHaveCount(0);
      await expect(byName(page, 'PF1')).toBeVisible();
    });

    test('Enter on a picker\'s highlighted row picks it', async ({ page }) => {
      await open(page, lang);
      await logIn(page);
      await byName(page, 'btn_Financials').click();
      await byName(page, 'btn_CompanyClaimForm').click();
      // The claim types are Paper, DHS (which opens nothing) and Waseel: the last is walked to by key, so
      // only Enter choosing that row opens its screen; a cancel opens nothing, the first row the claims.
      const chooser = dialog(page);
      const rows = chooser.locator('tbody tr');
      await expect(rows).toHaveText([/Paper/, /DHS/, /Waseel/]);
      await rows.first().click();
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('ArrowDown');
      await expect(rows.nth(2)).toHaveClass(/current/);
      await page.keyboard.press('Enter');
      await expect(chooser).toHaveCount(0);
      await expect(windowTitled(page, t('Waseel navigator', 'مرسل وسيل'))).toHaveCount(1);
      await expect(windowTitled(page, t('Company Claims', 'مطالبة الشركات'))).toHaveCount(0);
    });
  });
}

// Every screen button of the main form's sections. The utilities that change data at once, and the
// language switch (a new session), are left out: opening them is no look at a screen.
const screens = {
  btnc_Setupdata: [
    'btncOptions',
    'btncUsers',
    'btncLists',
    'btn_clinics',
    'btn__doctors',
    'btn_Master_Medical',
    'btn_Detail_Medical',
    'btn_Files_Categories',
    'btn_Creditscards',
    'btn_ListNational',
    'btn_ContractedCompanies',
    'btn_InsuranceCompanies',
    'btn_PatientsFiles',
    'btn_TestItemType',
    'btn_CinicalanalysisDetails',
    'btn_Normalclasses',
    'btn_Technicallist',
    'x60ColorButton2',
    'x60ColorButton5',
    'x60ColorButton6',
    'x60ColorButton1'
  ],
  btnc_Transactions: [
    'btn_FrontDesk', 'btn_AnalysisFrontDesk', 'btn_Reservations', 'btn_Followup_Today', 'btn_Remainingreceivables',
    'btnPatHistory', 'btnc_DoctorsFrontDesk', 'btnc_AnalysisFrontDesk', 'x60ColorButton4', 'btnc_Sender'
  ],
  btn_Financials: [
    'btn_PatientCollecting', 'btn_PatientOutlay', 'btn_PatientAdjust', 'btn_Cashdeposit', 'btn_CashdRAW',
    'btn_Dailytransactions', 'btnCashBook', 'btnTransferVoucher', 'btnFinancialTrans', 'btn_CompanyClaimForm'
  ],
  btnc_Systemcontrol: ['btncAbout'],
};

// The buttons and inputs of the shown windows that lie outside the browser's window or are cut off by a
// box around them (reachable only by scrolling a panel), each as "window: control".
function controlsOutOfReach(page) {
  return page.evaluate(() => {
    const out = [];
    const W = window.innerWidth;
    const H = window.innerHeight;
    const inside = (r, b) =>
      r.left >= b.left - 1 && r.top >= b.top - 1 && r.right <= b.right + 1 && r.bottom <= b.bottom + 1;
    for (const win of document.querySelectorAll('#windows .window')) {
      const title = win.querySelector('.window-title')?.textContent.trim();
      for (const el of win.querySelectorAll('button, input, select, textarea')) {
        if (el.closest('.grid-scroll, .window-head') || !el.checkVisibility()) continue;
        const r = el.getBoundingClientRect();
        if (r.width === 0 || r.height === 0) continue;
        let cut = !inside(r, { left: 0, top: 0, right: W, bottom: H });
        for (let a = el.parentElement; a && a !== win.parentElement && !cut; a = a.parentElement) {
          const o = getComputedStyle(a);
          if ([o.overflowX, o.overflowY].some((v) => v !== 'visible')) cut = !inside(r, a.getBoundingClientRect());
        }
        if (cut) out.push(`${title}: ${el.closest('[data-name]')?.dataset.name || el.textContent.trim()}`);
      }
    }
    return out;
  });
}

// The drop-down lists of the shown windows that offer more than one blank entry (a list's own "none" and
// another the page made up), each as "window: list".
function listsWithTwoBlanks(page) {
  return page.evaluate(
    () => [...document.querySelectorAll('#windows .window select')]
            .filter((select) => [...select.options].filter((o) => !o.text.trim()).length > 1)
            .map(
              (select) => `${select.closest('.window').querySelector('.window-title')?.textContent.trim()}: ${
                select.closest('[data-name]')?.dataset.name}`));
}

// Records named in both languages, and one of each kind with only its Arabic name, for the screens'
// grids, lists and labels to show.
function seedNames() {
  sql(
    `INSERT OR IGNORE INTO Doctors (Doctor_id, Name_a, Name_e, Is_active) VALUES (81, 'د. هدى', 'Dr. Huda', 1), (82, 'د. سامي', '', 1);
  INSERT OR IGNORE INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, Class_id, Is_active)
    VALUES (8101, 1, 8101, 'سلمى', 'Salma', 1, 1), (8102, 1, 8102, 'خالد', '', 2, 1);
  INSERT OR IGNORE INTO Classes (Class_id, Company_id, Name_a, Name_e) VALUES (1, 0, 'فئة أ', 'Class A'), (2, 0, 'فئة ب', '');
  INSERT OR IGNORE INTO Company (Company_id, Name_a, Name_e, Is_active) VALUES (1, 'شركة', 'Firm Co', 1), (2, 'شركة ثانية', '', 1);
  INSERT OR IGNORE INTO technical_b (Tech_id, Clinic_id, TechName_a, TechName_e, Is_active) VALUES (1, 1, 'فني', 'Tech One', 1);
  INSERT OR IGNORE INTO DoctorDuty (Doctor_id, Day_id, Clinic_id, Shift_id, Time_start, Time_end, Time_slot, IsHoliday)
    VALUES (81, 1, 1, 1, 900, 1300, 15, 0);
  INSERT OR IGNORE INTO Bills_a (Bill_type, Bill_id, Bill_date, Bill_time, Doctor_id, Clinic_id, Cust_id, Total_Cost, Co_disc,
    Pat_disc, Amount, Deleted) VALUES (1, 8011, ${today()}, 930, 82, 1, 8102, 100, 0, 0, 0, 0);`);
}

// The Arabic texts an English session shows in the grids of the shown windows, as "window: grid: text":
// every Arabic column header, and every Arabic cell except under a header saying the column is the
// Arabic name, a name marked as the Arabic one, and the values of `known` (data with no English).
function arabicInEnglishGrids(page, known) {
  return page.evaluate((knownValues) => {
    const arabic = /[\u0600-\u06FF]/;
    const out = [];
    for (const win of document.querySelectorAll('#windows .window')) {
      const title = win.querySelector('.window-title')?.textContent.trim();
      for (const table of win.querySelectorAll('.grid table')) {
        if (!table.checkVisibility()) continue;
        const grid = table.closest('[data-name]')?.dataset.name;
        const heads = [...table.querySelectorAll('thead th')].map((th) => th.textContent.trim());
        heads.filter((t) => arabic.test(t)).forEach((t) => out.push(`${title}: ${grid}: header ${t}`));
        for (const td of table.querySelectorAll('tbody td')) {
          const text = td.querySelector('bdi')?.textContent.trim() || '';
          if (!arabic.test(text) || /arabic/i.test(heads[td.cellIndex] || '')) continue;
          if (text.endsWith('(Arabic)') || knownValues.includes(text)) continue;
          out.push(`${title}: ${grid}: ${heads[td.cellIndex]}: ${text}`);
        }
      }
    }
    return out;
  }, known);
}

// Closes the message boxes shown (by their No or Cancel where they ask) and then every window, by Escape
// while it closes them; gives the titles of the windows Escape left open, closed then by their close button.
async function closeAll(page) {
  for (let i = 0; i < 8; i++) {
    const box = messageBox(page);
    if (await box.count()) {
      const no = box.locator('.box-buttons button[data-result="7"], .box-buttons button[data-result="2"]');
      await ((await no.count()) ? no.first() : box.locator('.box-buttons button').first()).click();
      continue;
    }
    if (!(await page.locator('#windows .window').count())) return [];
    await page.keyboard.press('Escape');
    await page.waitForTimeout(100);
  }
  const left = await page.locator('#windows .window-title').allInnerTexts();
  for (const title of left) {
    await page.locator('.window', { has: page.locator('.window-title', { hasText: title }) })
      .locator('.window-close')
      .click();
  }
  return left;
}

// A maximised browser on a 1366x768 screen leaves a page of about 1366x657 once its tab strip, address bar
// and the desktop's panel are counted: every screen must fit that.
test.describe('at the page a browser leaves on a 1366x768 screen', () => {
  test.use({ viewport: { width: 1366, height: 657 } });

  for (const lang of ['en', 'ar']) {
    test(`every screen of the main form fits 1366x657 in ${lang === 'ar' ? 'Arabic' : 'English'}`, async ({ page }) => {
      test.setTimeout(240_000);
      await open(page, lang);
      seedNames();
      // The file categories as a new database has them: their English names are the Arabic ones.
      const noEnglish = sql('SELECT Name_e FROM FileTypes').split('\n');
      await logIn(page);
      const faults = [];
      const arabicShown = [];
      // An event the server refuses (a key on an empty list naming a row) shows the user a refusal.
      let shown = '';
      page.on('console', (m) => {
        if (m.text().startsWith('refused:')) faults.push(`${shown} ${m.text()}`);
      });
      for (const [section, buttons] of Object.entries(screens)) {
        for (const button of buttons) {
          shown = button;
          await byName(page, section).click();
          await byName(page, button).click();
          await expect(page.locator('#windows .window, .box').first()).toBeVisible({ timeout: 10_000 }).catch(() => {});
          // What the screen asks or tells first (a choice of kind, a missing set-up) is answered, then the
          // screen it leads to is looked at.
          if (await messageBox(page).count()) await closeAll(page);
          faults.push(...(await controlsOutOfReach(page)).map((f) => `${button} ${f}`));
          faults.push(...(await listsWithTwoBlanks(page)).map((f) => `${button} ${f}: two blank entries`));
          // Each page of the answering window's tabs is looked at as well, from the second on.
          const tabs = page.locator('#windows .window-layer:not([inert]) .window .tabs .tab');
          for (let t = 1; t < (await tabs.count()); t++) {
            const tab = tabs.nth(t);
            if (!(await tab.isVisible())) continue;
            await tab.click();
            await expect(tab).toHaveAttribute('aria-selected', 'true');
            const name = (await tab.innerText()).trim();
            faults.push(...(await controlsOutOfReach(page)).map((f) => `${button} ${name} ${f}`));
          }
          if (lang === 'en')
            arabicShown.push(...(await arabicInEnglishGrids(page, noEnglish)).map((f) => `${button} ${f}`));
          if (['btn_FrontDesk', 'btn_Reservations', 'btnPatHistory', 'btn_PatientsFiles'].includes(button)) {
            await shot(page, `screen-${button}-${lang}`);
          }
          faults.push(...(await closeAll(page)).map((title) => `${button} ${title}: not closed by Escape`));
        }
      }
      expect(faults).toEqual([]);
      // An English session shows English headers, and English names wherever a record has one.
      expect(arabicShown).toEqual([]);
    });
  }

  // The windows that open from other windows, each by the road a user takes to it: what each step of the road
  // shows must fit as the main form's screens do. A road's look(name) checks the windows shown at that step.
  const roads = {
    'users and groups': async (page, look) => {
      await byName(page, 'btnc_Setupdata').click();
      await byName(page, 'btncUsers').click();
      const tree = page.locator('.window', { has: byName(page, 'btnAddGroup') });
      for (const [node, button, name] of [
             ['1', 'btnAddGroup', 'group details'], ['1', 'btnAddUser', 'new user details'],
             ['2', 'btnEdit', 'user details']]) {
        await tree.locator('.tree-item', { hasText: new RegExp(`^${node}:`) }).click();
        await byName(tree, button).click();
        await expect(dialog(page).locator('[data-name="btnSave"]')).toBeVisible();
        await look(name);
        await byName(dialog(page), 'btnCancel').click();
      }
    },
    'a cash bill from the front desk': async (page, look) => {
      await byName(page, 'btnc_Transactions').click();
      await byName(page, 'btn_FrontDesk').click();
      const desk = page.locator('.window', { has: byName(page, 'btnNormalPat') });
      await byName(desk, 'btnGoto').click();
      await expect(dialog(page)).toBeVisible();
      await look('calendar');
      await page.keyboard.press('Escape');
      await byName(desk, 'btnFind').click();
      await page.locator('.menu-item').first().click();
      await expect(dialog(page)).toBeVisible();
      await look('value prompt');
      await page.keyboard.press('Escape');
      await byName(desk, 'btnNormalPat').click();
      const picker = dialog(page);
      await look('patient picker');
      // Khaled is in no class the picker starts on: its class is cleared first.
      await byName(picker, 'btnClear').click();
      await byName(picker, 'xFile_id').fill('8102');
      await byName(picker, 'btnFind').click();
      await expect(picker.locator('tbody tr', { hasText: '8102' })).toHaveCount(1);
      await byName(picker, 'btnSelect').click();
      await expect(byName(dialog(page), 'lblBill_id')).toHaveText('8021');
      await look('last visit');
      await byName(dialog(page), 'btnOK').click();
      await expect(page.locator('.window', { has: byName(page, 'xAmount') })).toHaveCount(1);
      await look('cash invoice from the last visit');
    },
    'an insured bill from the front desk': async (page, look) => {
      await byName(page, 'btnc_Transactions').click();
      await byName(page, 'btn_FrontDesk').click();
      await byName(page.locator('.window', { has: byName(page, 'btnNormalPat') }), 'btnInvoice').click();
      await expect(byName(dialog(page), 'xContract_ID')).toBeVisible();
      await look('insured patient picker');
      await byName(dialog(page), 'btnPickContract').click();
      await expect(byName(dialog(page), 'ContractName')).toBeVisible();
      await look('contract picker');
    },
    'patient vouchers': async (page, look) => {
      for (const button of ['btn_PatientCollecting', 'btn_PatientAdjust']) {
        await byName(page, 'btn_Financials').click();
        await byName(page, button).click();
        const picker = dialog(page);
        await byName(picker, 'btnClear').click();
        await byName(picker, 'xFile_id').fill('8102');
        await byName(picker, 'btnFind').click();
        await expect(picker.locator('tbody tr', { hasText: '8102' })).toHaveCount(1);
        await byName(picker, 'btnSelect').click();
        await expect(dialog(page).locator('tbody tr', { hasText: '8021' })).toHaveCount(1);
        await look(`${button} bill picker`);
        await byName(dialog(page), 'btnOk').click();
        await expect(page.locator('.window', { has: byName(page, 'lbBillInfo') })).toHaveCount(1);
        await look(`${button} voucher`);
        await closeAll(page);
      }
    },
    'the doctors\' copy of a duty': async (page, look) => {
      await byName(page, 'btnc_Setupdata').click();
      await byName(page, 'btn__doctors').click();
      const doctors = page.locator('.window', { has: byName(page, 'BtnCopytoAnotherDoc') });
      await doctors.locator('.tabs .tab').nth(1).click();
      await byName(doctors, 'BtnCopytoAnotherDoc').click();
      await expect(byName(dialog(page), 'txtDocIDs')).toBeVisible();
      await look('doctor picker');
    },
  };

  for (const lang of ['en', 'ar']) {
    test(
      `the windows opened from other windows fit 1366x657 in ${lang === 'ar' ? 'Arabic' : 'English'}`,
      async ({ page }) => {
        test.setTimeout(240_000);
        await open(page, lang);
        seedNames();
        // Khaled's unpaid bill of today, for his last visit and his vouchers.
        sql(
          `DELETE FROM Bills_a WHERE Bill_id = 8021; INSERT INTO Bills_a (Bill_type, Bill_id, Bill_date, Bill_time, Doctor_id,
        Clinic_id, Cust_id, Total_Cost, Co_disc, Pat_disc, Amount, Deleted) VALUES (1, 8021, ${
            today()}, 2300, 82, 1, 8102, 100, 0, 0, 0, 0);`);
        await logIn(page);
        const noEnglish = sql('SELECT Name_e FROM FileTypes').split('\n');
        const faults = [];
        const arabicShown = [];
        for (const [road, take] of Object.entries(roads)) {
          await take(page, async (name) => {
            faults.push(...(await controlsOutOfReach(page)).map((f) => `${road}, ${name}: ${f}`));
            if (lang === 'en')
              arabicShown.push(...(await arabicInEnglishGrids(page, noEnglish)).map((f) => `${name} ${f}`));
          });
          faults.push(...(await closeAll(page)).map((title) => `${road} ${title}: not closed by Escape`));
        }
        expect(faults).toEqual([]);
        expect(arabicShown).toEqual([]);
      });

    // Every report of the catalogue opens its dialog (or its printout) from the catalogue's list.
    test(`every report's dialog fits 1366x657 in ${lang === 'ar' ? 'Arabic' : 'English'}`, async ({ page }) => {
      test.setTimeout(300_000);
      await open(page, lang);
      await logIn(page);
      const catalogue = () => page.locator('.window', { has: byName(page, 'tv1') });
      await byName(page, 'btnc_Reports').click();
      // The template designer's entries open nothing here.
      const reports = (await catalogue()
                         .locator('.tree-item:not(:has(.tree-toggle))')
                         .evaluateAll((items) => items.map((item) => [item.dataset.id, item.textContent.trim()])))
                        .filter(([id]) => !/^design/i.test(id));
      expect(reports.length).toBeGreaterThan(40);
      const faults = [];
      for (const [id, name] of reports) {
        if (!(await catalogue().count())) await byName(page, 'btnc_Reports').click();
        await catalogue().locator(`.tree-item[data-id="${id}"]`).dblclick();
        // The report's dialog, a printout, or what it says first.
        await expect
          .poll(
            async () => (await page.locator('#windows .window').count()) + (await messageBox(page).count()),
            { timeout: 10_000 })
          .toBeGreaterThan(1);
        if (await messageBox(page).count()) await closeAll(page);
        faults.push(...(await controlsOutOfReach(page)).map((f) => `${name}: ${f}`));
        faults.push(...(await listsWithTwoBlanks(page)).map((f) => `${name}: ${f}: two blank entries`));
        faults.push(...(await closeAll(page)).map((title) => `${name} ${title}: not closed by Escape`));
      }
      expect(faults).toEqual([]);
    });
  }

  // The tallest screen of the desk: the cash invoice's list gives up rows so that its totals, the paid box
  // and its buttons stay in reach.
  for (const lang of ['en', 'ar']) {
    test(
      `the cash invoice keeps its totals and buttons in reach at 1366x657 in ${lang === 'ar' ? 'Arabic' : 'English'}`,
      async ({ page }) => {
        await open(page, lang);
        // A patient of no bills yet, whom the other tests leave alone, in the class the picker starts on.
        sql(`INSERT OR IGNORE INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, Is_active, Class_id)
        VALUES (8201, 1, 8201, 'منى', 'Mona', 1, (SELECT MIN(Class_id) FROM Classes));`);
        await logIn(page);
        const desk = await openFrontDesk(page);
        await byName(desk, 'btnNormalPat').click();
        const picker = dialog(page);
        await byName(picker, 'xFile_id').fill('8201');
        await byName(picker, 'btnFind').click();
        await expect(picker.locator('tbody tr', { hasText: '8201' })).toHaveCount(1);
        await byName(picker, 'btnSelect').click();
        await byName(dialog(page), 'btnOK').click();
        const invoice = page.locator('.window', { has: byName(page, 'xAmount') });
        await expect(invoice).toHaveCount(1);
        expect(await controlsOutOfReach(page)).toEqual([]);
      });
  }
});
