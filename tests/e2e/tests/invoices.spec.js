// The money road on the real server, on a fresh SQLite database: from the front desk a cash invoice is
// started for a patient and its line typed from the keyboard in the lines grid (code, then quantity), the
// bill saved with F12, the money collected with F8 and a receipt voucher, and the receipt's PDF opened
// from the viewer and its amount read back, in figures and in words; the voucher and the bill's paid amount
// are read back from the database. Screenshots go to artifacts/.
const { test, expect } = require('@playwright/test');
const { execFileSync } = require('child_process');
const fs = require('fs');
const { byName, admin, open, submitLogin, sql } = require('../main_page');
const { saraSeed, windowTitled, openSaraInvoice } = require('../cash_invoice');

const shot = (page, name) => page.screenshot({ path: `artifacts/invoices-${name}.png`, fullPage: true });

test('a cash invoice typed from the keyboard is collected and its receipt reads the amount', async ({ page }) => {
  test.setTimeout(120_000);
  sql(saraSeed);
  const errors = await open(page, 'en');
  await byName(page, 'btnLogin').click();
  await expect(await submitLogin(page, admin.name, admin.password)).toHaveCount(0);

  const invoice = await openSaraInvoice(page);

  // The line from the keyboard: F2 opens the code, Enter prices it; F2 then opens its quantity, and F12
  // pressed while the quantity is still being typed saves the bill with it.
  const grid = byName(invoice, 'G');
  await grid.locator('.grid-scroll').focus();
  await page.keyboard.press('F2');
  await page.keyboard.type('8201');
  await page.keyboard.press('Enter');
  await expect(grid.locator('tbody tr').last()).toContainText('Chest X-ray');
  await page.keyboard.press('F2');
  await page.keyboard.press('Control+A');
  await page.keyboard.type('2');
  await shot(page, 'line-typed');
  await page.keyboard.press('F12');
  await expect(byName(invoice, 'lblTotal')).toHaveText('150.00');
  await expect(grid.locator('tbody tr').first()).toContainText('150.00');
  await expect(byName(invoice, 'lblDue')).toHaveText('150.00');
  expect(sql('SELECT Proc_id, Qty, Unit_price FROM Bills_b WHERE Bill_type = 1')).toBe('8201|2|75');

  // Collect (F8): the receipt voucher proposes what is due; saved and printed.
  await page.keyboard.press('F8');
  const voucher = windowTitled(page, 'Collecting voucher');
  await expect(byName(voucher, 'xAmount')).toHaveValue('150');
  await byName(voucher, 'btn_Save_db').click();
  await expect(byName(voucher, 'xTrans_id')).not.toHaveValue('0');
  await shot(page, 'voucher-saved');
  await byName(voucher, 'btnPrint').click();
  const viewer = windowTitled(page, 'Report');
  await expect(viewer).toHaveCount(1);
  const src = await viewer.locator('iframe').getAttribute('src');
  const response = await page.request.get(src);
  expect(response.ok()).toBeTruthy();
  const file = 'artifacts/invoices-receipt.pdf';
  fs.writeFileSync(file, await response.body());
  const text = execFileSync('pdftotext', ['-layout', file, '-']).toString();
  expect(text).toContain('Sara Ali');
  expect(text).toContain('Chest X-ray');
  expect(text).toMatch(/Received:\s+150\.00/);
  expect(text).toContain('One Hundred And Fifty Riyals only');
  await shot(page, 'receipt');

  expect(sql('SELECT Trans_type, Credits, Bill_type, Bill_id FROM Vouchers')).toBe('0|150|1|1');
  expect(sql('SELECT Amount FROM Bills_a WHERE Bill_type = 1 AND Bill_id = 1')).toBe('150');
  expect(errors).toEqual([]);
});
