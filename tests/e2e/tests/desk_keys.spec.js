// The keyboard at the desk, on the real server: keys typed faster than the server answers all arrive, in
// order.
const { test, expect } = require('@playwright/test');
const { byName, admin, open, submitLogin, sql } = require('../main_page');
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
