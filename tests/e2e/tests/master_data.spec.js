// The master-data lists on the real server, on a fresh database, as their users meet them: a list's Add puts
// a new empty row in the grid, the names are typed into its cells in the browser, Save stores the row under
// the list's next number, and the row is there when the list is opened again. Clinics in an English
// session; nationalities in an Arabic one, right to left, whose refusal of a nameless row speaks Arabic.
// The options' SMS page, whose boxes are stacked in one column, shows every box inside its window. A
// contract copy picks its source in the contract picker, narrowed by a typed name and chosen with Enter.
// Screenshots of each list, before and after, of the SMS page and of the picker go to artifacts/.
const { test, expect } = require('@playwright/test');
const { byName, dialog, messageBox, admin, open, submitLogin, sql } = require('../main_page');

const shot = (page, name) => page.screenshot({ path: `artifacts/master-data-${name}.png`, fullPage: true });

async function logIn(page) {
  await byName(page, 'btnLogin').click();
  const form = await submitLogin(page, admin.name, admin.password);
  await expect(form).toHaveCount(0);
  await expect(byName(page, 'PF1')).toBeVisible();
}

// Opens a list of the "Setup data" section and gives its window, once its grid shows rows.
async function openList(page, button, title) {
  await byName(page, 'btnc_Setupdata').click();
  await byName(page, button).click();
  // Some lists open modal and some beside the main form: the window is found by its title.
  const caption = page.locator('.window-title', { hasText: new RegExp(`^\\s*${title}\\s*$`) });
  const window = page.locator('.window', { has: caption });
  await expect(window).toHaveCount(1);
  await expect(byName(window, 'G').locator('tbody tr').first()).toBeVisible();
  return window;
}

async function closeList(page, window) {
  await byName(window, 'btnClose').click();
  await expect(window).toHaveCount(0);
}

// Types a text into a cell of the grid in place, as a user does (double click, type, Enter), and waits for
// the server to take it: its answer redraws the rows, which must not happen under the next cell's editor.
async function typeIntoCell(page, cell, text) {
  await cell.dblclick();
  const input = cell.locator('input');
  await expect(input).toBeVisible();
  await input.fill(text);
  const taken = page.waitForResponse(
    (r) => r.url().endsWith('/api/event') && (r.request().postData() || '').includes('"event":"edit"'));
  await input.press('Enter');
  await taken;
  await expect(cell).toHaveText(text);
}

// The rows of the list's grid that hold both names.
const rowWith = (window, names) =>
  byName(window, 'G').locator('tbody tr').filter({ hasText: names.arabic }).filter({ hasText: names.english });

// Presses Add, types the names into the new row and saves it; the row gets the list's next number.
async function addRow(page, window, names) {
  const grid = byName(window, 'G');
  await byName(window, 'btn_Add_db').click();
  // The new row is the current one, its number cell still 0 and both names empty and editable.
  const row = grid.locator('tbody tr.current');
  await expect(row.locator('td').first()).toHaveText('0');
  const cells = row.locator('td.editable');
  await expect(cells).toHaveCount(2);
  await expect(cells.nth(0)).toHaveText('');
  await expect(cells.nth(1)).toHaveText('');
  await expect(byName(window, 'btn_Save_db')).toBeEnabled();
  await typeIntoCell(page, cells.nth(0), names.arabic);
  await typeIntoCell(page, cells.nth(1), names.english);
  await byName(window, 'btn_Save_db').click();
  // Saved: the dataset is back in browse state and the row carries a number of its own.
  await expect(byName(window, 'btn_Save_db')).toBeDisabled();
  await expect(byName(window, 'btn_Add_db')).toBeEnabled();
  await expect(rowWith(window, names)).toHaveCount(1);
  await expect(rowWith(window, names).locator('td').first()).toHaveText(/^[1-9]\d*$/);
}

test.describe.serial('master-data lists', () => {
  test.use({ actionTimeout: 10_000 });

  test('a clinic typed into the new row of the clinics list is saved and listed again', async ({ page }) => {
    test.setTimeout(120_000);
    const errors = await open(page, 'en');
    await logIn(page);
    const clinic = { arabic: 'عيادة السكري', english: 'Diabetes clinic' };

    let window = await openList(page, 'btn_clinics', 'Clinics');
    await expect(rowWith(window, clinic)).toHaveCount(0);
    await shot(page, 'clinics-en');
    await addRow(page, window, clinic);
    await shot(page, 'clinics-en-saved');
    await closeList(page, window);

    window = await openList(page, 'btn_clinics', 'Clinics');
    await expect(rowWith(window, clinic)).toHaveCount(1);
    await closeList(page, window);
    expect(errors).toEqual([]);
  });

  test('an Arabic session adds a nationality, right to left, with its messages in Arabic', async ({ page }) => {
    test.setTimeout(120_000);
    const errors = await open(page, 'ar');
    await logIn(page);
    const nationality = { arabic: 'الكويت', english: 'Kuwait' };

    let window = await openList(page, 'btn_ListNational', 'الجنسيات');
    await expect(page.locator('html')).toHaveAttribute('dir', 'rtl');
    // Mirrored: the grid's first column (the number) stands at the right, the toolbar at the left.
    const grid = await byName(window, 'G').boundingBox();
    const bar = await byName(window, 'Toolbar').boundingBox();
    expect(bar.x + bar.width).toBeLessThanOrEqual(grid.x + 1);
    await expect(rowWith(window, nationality)).toHaveCount(0);

    await test.step('a row saved without names is refused in Arabic and can be given up', async () => {
      await byName(window, 'btn_Add_db').click();
      await expect(byName(window, 'btn_Save_db')).toBeEnabled();
      await byName(window, 'btn_Save_db').click();
      const box = messageBox(page);
      await expect(box.locator('.box-text')).toHaveText('من فضلك أدخل الإسم العربي أو الأجنبي.');
      await shot(page, 'nationalities-ar-refused');
      await box.locator('.box-buttons button').first().click();
      await expect(box).toHaveCount(0);
      await byName(window, 'btn_Cancel_db').click();
      await expect(byName(window, 'btn_Add_db')).toBeEnabled();
      await expect(byName(window, 'G').locator('tbody tr td:first-child', { hasText: /^0$/})).toHaveCount(0);
    });

    await addRow(page, window, nationality);
    await shot(page, 'nationalities-ar-saved');
    await closeList(page, window);

    window = await openList(page, 'btn_ListNational', 'الجنسيات');
    await expect(rowWith(window, nationality)).toHaveCount(1);
    await closeList(page, window);
    expect(errors).toEqual([]);
  });
  test('the options\' SMS page stacks its boxes inside the window, none pushed off its side', async ({ page }) => {
    test.setTimeout(120_000);
    const errors = await open(page, 'en');
    await logIn(page);
    await byName(page, 'btnc_Setupdata').click();
    await byName(page, 'btncOptions').click();
    const window = page.locator('.window', { has: byName(page, 'Pages') });
    await expect(window).toHaveCount(1);
    await window.locator('.tabs > .tab', { hasText: /^SMS$/}).click();
    await expect(byName(window, 'gbSMSConfig')).toBeVisible();
    await shot(page, 'options-sms-en');
    const frame = await window.boundingBox();
    for (const name of
           ['txtHeader', 'txtfooter', 'chPatient', 'chDoctor', 'chClinic', 'chRes', 'txtDomain', 'txtUserName',
            'txtPassword', 'etSMSSenderName', 'ChUniformat']) {
      const box = byName(window, name);
      await expect(box, name).toBeVisible();
      const place = await box.boundingBox();
      expect(place.x, `${name} starts inside the window`).toBeGreaterThanOrEqual(frame.x);
      expect(place.x + place.width, `${name} ends inside the window`).toBeLessThanOrEqual(frame.x + frame.width);
    }
    await byName(window, 'x11BitBtn1').click();
    await expect(window).toHaveCount(0);
    expect(errors).toEqual([]);
  });

  test(
    'a saved doctor changed by typing is saved by one click, and again by Enter after the last box',
    async ({ page }) => {
      test.setTimeout(120_000);
      sql(
        "INSERT OR REPLACE INTO Doctors (Doctor_id, Name_a, Name_e, Return_days, Is_active, Has_res) VALUES (91, 'د. رامي', 'Dr. Rami', 7, 1, 0);");
      const errors = await open(page, 'en');
      await logIn(page);
      await byName(page, 'btnc_Setupdata').click();
      await byName(page, 'btn__doctors').click();
      const window = page.locator('.window', { has: byName(page, 'edtName_e') });
      await expect(window).toHaveCount(1);
      await byName(window, 'G1').locator('tbody tr', { hasText: 'Dr. Rami' }).click();
      await expect(byName(window, 'edtName_e')).toHaveValue('Dr. Rami');
      const save = byName(window, 'btn_Save_db1');
      await expect(save).toBeDisabled();

      // Save opens at the first keystroke, the box still holding the focus; one click saves.
      await byName(window, 'edtName_e').press('End');
      await page.keyboard.type(' Saleh');
      await expect(save).toBeEnabled();
      await expect(byName(window, 'edtName_e')).toBeFocused();
      await shot(page, 'doctor-typed');
      await save.click();
      await expect(save).toBeDisabled();
      expect(sql('SELECT Name_e FROM Doctors WHERE Doctor_id = 91')).toBe('Dr. Rami Saleh');

      // Enter moves from box to box; after the last one it saves what was typed in the first.
      await byName(window, 'edtReturn_days').fill('14');
      await expect(save).toBeEnabled();
      // One Enter at a time, each waited for: a key pressed past the save would go on to the next button.
      const focused = () => page.evaluate(() => document.activeElement?.closest('[data-name]')?.dataset.name ?? '');
      for (let presses = 0; presses < 8 && await save.isEnabled(); presses += 1) {
        const from = await focused();
        await page.keyboard.press('Enter');
        await expect.poll(async () => (await save.isDisabled()) || (await focused()) !== from).toBe(true);
      }
      await expect(save).toBeDisabled();
      expect(sql('SELECT Return_days FROM Doctors WHERE Doctor_id = 91')).toBe('14');
      await byName(window, 'btnClose').first().click();
      expect(errors).toEqual([]);
    });

  test('a contract copy picks its source by the name typed and Enter, in Arabic', async ({ page }) => {
    test.setTimeout(120_000);
    const contract = (id, company, nameA, nameE) => `INSERT INTO company_Contracts (Contract_id, Company_id,
      Is_active, Contract_Name_a, Contract_Name_e, Responsible_Name_a, Responsible_Name_e, Date_Contract,
      Date_Start, Date_End, Date_Stop, HasSpecialCost, ExtendedContract_id, ShowWarning)
      VALUES (${id}, ${company}, 1, '${nameA}', '${nameE}', '', '', 20200101, 20200101, 20991231, 20991231, 1,
      -1, 1);`;
    sql(
      `INSERT INTO Company (Company_id, Name_a, Name_e, Is_active) VALUES (1, 'شركة النور', 'Alnoor Co', 1),
      (2, 'شركة الأمل', 'Alamal Co', 1);` +
      contract(1, 1, 'عقد النور', 'Alnoor contract') + contract(2, 2, 'الأمل الذهبي', 'Alamal gold') +
      contract(3, 2, 'النور الفضي', 'Alnoor silver'));
    const errors = await open(page, 'ar');
    await logIn(page);
    await byName(page, 'btnc_Setupdata').click();
    await byName(page, 'btn_ContractedCompanies').click();
    const window = page.locator('.window', { has: byName(page, 'btnCopy') });
    await expect(window).toHaveCount(1);
    await byName(window, 'btnCopy').click();

    const picker = dialog(page);
    await expect(picker.locator('.window-title')).toHaveText(/اختيار عقد/);
    const rows = byName(picker, 'G').locator('tbody tr');
    await expect(rows).toHaveCount(2);  // every active contract but the one copied into
    await byName(picker, 'ContractName').pressSequentially('الن');
    await expect(rows).toHaveCount(1);
    await expect(rows.first()).toContainText('النور الفضي');
    await shot(page, 'contract-picker-ar');
    await rows.first().click();
    await page.keyboard.press('Enter');
    await expect(byName(picker, 'G')).toHaveCount(0);
    await expect(messageBox(page).locator('.box-text')).toHaveText('تم نسخ العقد.');
    await messageBox(page).locator('.box-buttons button').first().click();
    await byName(window, 'btnClose').click();
    expect(errors).toEqual([]);
  });
});
