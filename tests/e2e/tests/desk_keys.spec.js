// The keyboard at the desk, on the real server: keys typed faster than the server answers all arrive, in
// order; Enter on a save with a required box empty says which box and saves nothing.
const { test, expect } = require('@playwright/test');
const { byName, dialog, messageBox, admin, open, submitLogin, sql } = require('../main_page');
const { saraSeed, openSaraInvoice } = require('../cash_invoice');

test('a line typed without waiting for the server arrives whole: code, Enter, F2, quantity and F12', async ({ page }) => {
  sql(saraSeed);
  const errors = await open(page, 'en');
  await byName(page, 'btnLogin').click();
  await expect(await submitLogin(page, admin.name, admin.password)).toHaveCount(0);
  const invoice = await openSaraInvoice(page);
  const grid = byName(invoice, 'G');
  await grid.locator('.grid-scroll').focus();
  // The server is slow: the answer to the first key is held back until every key is down.
  let answer;
  const typed = new Promise((resolve) => { answer = resolve; });
  let first = true;
  await page.route('**/api/event', async (route) => {
    if (first) {
      first = false;
      await typed;
    }
    await route.continue();
  });
  for (const key of ['F2', '8', '2', '0', '1', 'Enter', 'F2', 'Control+A', '3', 'F12']) await page.keyboard.press(key);
  answer();
  await expect(byName(invoice, 'lblTotal')).toHaveText('225.00');
  expect(sql('SELECT Proc_id, Qty, Unit_price FROM Bills_b WHERE Bill_type = 1')).toBe('8201|3|75');
  expect(errors).toEqual([]);
});

for (const lang of ['en', 'ar']) {
  const t = (en, ar) => (lang === 'ar' ? ar : en);
  test(`Enter on a save with its required box empty tells which box, saves nothing and keeps what was typed (${lang})`, async ({ page }) => {
    const errors = await open(page, lang);
    await byName(page, 'btnLogin').click();
    await expect(await submitLogin(page, admin.name, admin.password)).toHaveCount(0);
    await byName(page, 'btnc_Setupdata').click();
    await byName(page, 'btncUsers').click();
    const administrators = page.locator('.tree-item', { hasText: /^1:Administrators/ });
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
    expect(sql('SELECT COUNT(*) FROM secUsers')).toBe(accounts);
    expect(errors).toEqual([]);
  });
}
