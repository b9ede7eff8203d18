// The keyboard at the desk, on the real server: keys typed faster than the server answers all arrive, in
// order; Enter on a save with a required box empty says which box and saves nothing.
const { test, expect } = require('@playwright/test');
const { byName, dialog, messageBox, admin, open, submitLogin, sql } = require('../main_page');
const { saraSeed, openSaraInvoice } = require('../cash_invoice');

test(
  'a line typed without waiting for the server arrives whole: code, Enter, F2, quantity and F12', async ({ page }) => {
    sql(saraSeed);
    const errors = await open(page, 'en');
    await byName(page, 'btnLogin').click();
    await expect(await submitLogin(page, admin.name, admin.password)).toHaveCount(0);
    const invoice = await openSaraInvoice(page);
    const grid = byName(invoice, 'G');
    await grid.locator('.grid-scroll').focus();
    // The server is slow: the answer to the first key is held back until every key is down.
    let answer;
    const typed = new Promise((resolve) => {
      answer = resolve;
    });
    let first = true;
    await page.route('**/api/event', async (route) => {
      if (first) {
        first = false;
        await typed;
      }
      await route.continue();
    });
    for (const key of ['F2', '8', '2', '0', '1', 'Enter', 'F2', 'Control+A', '3', 'F12'])
      await page.keyboard.press(key);
    answer();
    await expect(byName(invoice, 'lblTotal')).toHaveText('225.00');
    expect(sql('SELECT Proc_id, Qty, Unit_price FROM Bills_b WHERE Bill_type = 1')).toBe('8201|3|75');
    expect(errors).toEqual([]);
  });

for (const lang of ['en', 'ar']) {
  const t = (en, ar) => (lang === 'ar' ? ar : en);
  test(
    `Enter on a save with its required box empty tells which box, saves nothing and keeps what was typed (${lang})`,
    async ({ page }) => {
      const errors = await open(page, lang);
      await byName(page, 'btnLogin').click();
      await expect(await submitLogin(page, admin.name, admin.password)).toHaveCount(0);
      await byName(page, 'btnc_Setupdata').click();
      await byName(page, 'btncUsers').click();
      // The first group, named in the session's language.
      const administrators = page.locator('.tree-item', { hasText: t(/^1:Administrators$/, /^1:المديرين$/) });
      const accounts = sql('SELECT COUNT(*) FROM secUsers');

      // The group's name is its one required box; Ctrl+Enter in it presses the form's default button, Save.
      await administrators.click();
      await byName(page, 'btnAddGroup').click();
      const group = dialog(page);
      await byName(group, 'xUser_name').focus();
      await page.keyboard.press('Control+Enter');
      const box = messageBox(page);
      await expect(box.locator('.box-text')).toHaveText(t('Invalid group name', 'اسم المجموعة غير صحيح'));
      await expect(box).toHaveAttribute('dir', t('ltr', 'rtl'));
      await page.keyboard.press('Enter');
      await expect(box).toHaveCount(0);
      await expect(byName(group, 'xUser_name')).toBeFocused();
      await byName(group, 'btnCancel').click();
      await expect(group).toHaveCount(0);

      // A user's Save, pressed by Enter, with the name left empty: the passwords typed stay.
      await administrators.click();
      await byName(page, 'btnAddUser').click();
      const user = dialog(page);
      await byName(user, 'xUser_pass').fill('s3cret-Pass');
      await byName(user, 'xpass').fill('s3cret-Pass');
      await byName(user, 'btnSave').focus();
      await page.keyboard.press('Enter');
      await expect(box.locator('.box-text')).toHaveText(t('Invalid user name', 'اسم المستخدم غير صحيح'));
      await page.keyboard.press('Enter');
      await expect(byName(user, 'xUser_name')).toBeFocused();
      await expect(byName(user, 'xUser_pass')).toHaveValue('s3cret-Pass');
      await expect(byName(user, 'xpass')).toHaveValue('s3cret-Pass');
      // Ctrl+Enter is the user's Save as it is the group's.
      await page.keyboard.press('Control+Enter');
      await expect(box.locator('.box-text')).toHaveText(t('Invalid user name', 'اسم المستخدم غير صحيح'));
      await page.keyboard.press('Enter');
      await expect(byName(user, 'xUser_name')).toBeFocused();
      expect(sql('SELECT COUNT(*) FROM secUsers')).toBe(accounts);
      expect(errors).toEqual([]);
    });
}

// Huda, with an unpaid cash bill of 150 today and an earlier visit, for the pickers and the voucher below.
function seedHuda() {
  sql(`DELETE FROM Bills_a WHERE Bill_id IN (8301, 8302); DELETE FROM Vouchers WHERE Bill_id = 8301;
  INSERT OR IGNORE INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, Is_active, Class_id)
    VALUES (8301, 1, 8301, 'هدى', 'Huda', 1, (SELECT MIN(Class_id) FROM Classes));
  INSERT OR IGNORE INTO Doctors (Doctor_id, Name_a, Name_e, Is_active) VALUES (83, 'د. ليلى', 'Dr. Layla', 1);
  INSERT INTO Bills_a (Bill_type, Bill_id, Bill_date, Bill_time, Doctor_id, Clinic_id, Cust_id, Total_Cost, Co_disc, Pat_disc,
    Amount, Deleted) VALUES (1, 8301, strftime('%Y%m%d', 'now', 'localtime'), 900, 83, 1, 8301, 150, 0, 0, 0, 0);`);
}

test(
  'Enter after a file number runs the picker\'s Find, Enter gives the last visit\'s OK, Ctrl+Enter saves the voucher',
  async ({ page }) => {
    seedHuda();
    const errors = await open(page, 'en');
    await byName(page, 'btnLogin').click();
    await expect(await submitLogin(page, admin.name, admin.password)).toHaveCount(0);

    // A new cash bill: the patient found by her file number with Enter, her last visit passed with Enter.
    await byName(page, 'btnc_Transactions').click();
    await byName(page, 'btn_FrontDesk').click();
    await byName(page.locator('.window', { has: byName(page, 'btnNormalPat') }), 'btnNormalPat').click();
    let picker = dialog(page);
    await byName(picker, 'xFile_id').fill('8301');
    await page.keyboard.press('Enter');
    await expect(picker.locator('tbody tr')).toHaveCount(1);
    await expect(picker.locator('tbody tr')).toContainText('Huda');
    await byName(picker, 'btnSelect').click();
    const lastVisit = dialog(page);
    await expect(byName(lastVisit, 'lblBill_id')).toHaveText('8301');
    await page.keyboard.press('Enter');
    const invoice = page.locator('.window', { has: byName(page, 'xAmount') });
    await expect(invoice).toHaveCount(1);
    await expect(lastVisit).toHaveCount(0);
    await invoice.locator('.window-close').click();
    await expect(invoice).toHaveCount(0);

    // A receipt for her bill from the main form: found the same way, saved with Ctrl+Enter.
    await byName(page, 'btn_Financials').click();
    await byName(page, 'btn_PatientCollecting').click();
    picker = dialog(page);
    await byName(picker, 'xName').fill('Hud');
    await page.keyboard.press('Enter');
    await expect(picker.locator('tbody tr')).toHaveCount(1);
    await byName(picker, 'btnSelect').click();
    await byName(dialog(page), 'btnOk').click();
    const voucher = page.locator('.window', { has: byName(page, 'lbBillInfo') });
    await expect(byName(voucher, 'xAmount')).toHaveValue('150');
    await byName(voucher, 'xAmount').focus();
    await page.keyboard.press('Control+Enter');
    await expect(byName(voucher, 'xTrans_id')).not.toHaveValue('0');
    expect(sql('SELECT COUNT(*) FROM Vouchers WHERE Bill_id = 8301 AND Trans_type = 0')).toBe('1');
    expect(errors).toEqual([]);
  });
