// The money road on the real server, on a fresh SQLite database: from the front desk a cash invoice is
// started for a patient and its line typed from the keyboard in the lines grid (code, then quantity), the
// bill saved with F12, the money collected with F8 and a receipt voucher, and the receipt's PDF opened
// from the viewer and its amount read back, in figures and in words; the voucher and the bill's paid amount
// are read back from the database. Screenshots go to artifacts/.
const { test, expect } = require('@playwright/test');
const { execFileSync } = require('child_process');
const fs = require('fs');
const { byName, admin, open, submitLogin, sql } = require('../main_page');
const { saraSeed, windowTitled, openSaraInvoice, typeServiceCode } = require('../cash_invoice');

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
  const grid = await typeServiceCode(page, invoice, '8201', 'Chest X-ray');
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

// Money typed and kept: a paid amount typed while the line is still being entered goes in with it on F12;
// a receipt voucher made by Collect shows on the bill when the voucher closes, the voucher saying what it
// saved; and the bill's own Print, with receipts of 54.25 and 20.75 made by vouchers, lists both receipts
// and what they took in, never one receipt's number beside the bill's paid total.
test('money typed on the invoice and its vouchers is kept and shown', async ({ page }) => {
  test.setTimeout(180_000);
  sql(saraSeed.replace(/INSERT INTO/g, 'INSERT OR IGNORE INTO'));
  const errors = await open(page, 'en');
  await byName(page, 'btnLogin').click();
  await expect(await submitLogin(page, admin.name, admin.password)).toHaveCount(0);
  const lastBill = () => sql('SELECT Max(Bill_id) FROM Bills_a WHERE Bill_type = 1');

  await test.step('the line being entered and a paid amount go in together on F12', async () => {
    const invoice = await openSaraInvoice(page);
    await typeServiceCode(page, invoice, '8201', 'Chest X-ray');
    await byName(invoice, 'xAmount').fill('50');
    await page.keyboard.press('F12');
    await expect(byName(invoice, 'lblDue')).toHaveText('25.00');
    await expect(page.locator('.box')).toHaveCount(0);
    const bill = lastBill();
    expect(sql(`SELECT Proc_id, Amount FROM Bills_b b JOIN Bills_a a ON a.Bill_type = b.Bill_type
                AND a.Bill_id = b.Bill_id WHERE a.Bill_type = 1 AND a.Bill_id = ${bill}`))
      .toBe('8201|50');
    expect(sql(`SELECT Credits FROM Vouchers WHERE Trans_type = 0 AND Bill_type = 1 AND Bill_id = ${bill}`)).toBe('50');
    // The receipt the save made is shown; closed, the bill is in front again.
    const receipt = windowTitled(page, 'Report');
    await expect(receipt).toHaveCount(1);
    await byName(receipt, 'btnClose').click();
    await expect(receipt).toHaveCount(0);

    // Collect: the voucher says what it saved, its balance label shows the settled balance, and the bill
    // shows the money when the voucher closes.
    await page.keyboard.press('F8');
    const voucher = windowTitled(page, 'Collecting voucher');
    await expect(byName(voucher, 'xAmount')).toHaveValue('25');
    await byName(voucher, 'btn_Save_db').click();
    await expect(byName(voucher, 'lbSaved')).toHaveText(/^Saved: voucher No\. \d+, 25\.00\.$/);
    await expect(byName(voucher, 'lbBalance')).toHaveText('0');
    await shot(page, 'voucher-says-saved');
    await byName(voucher, 'btnClose').click();
    await expect(voucher).toHaveCount(0);
    await expect(byName(invoice, 'xAmount')).toHaveValue('75');
    await expect(byName(invoice, 'lblDue')).toHaveText('0.00');
    await expect(byName(invoice, 'lblBalance')).toHaveText('0');
    await shot(page, 'bill-after-voucher');
    await page.keyboard.press('Escape');
    await expect(invoice).toHaveCount(0);
    const desk = windowTitled(page, 'Front desk operations');
    await byName(desk, 'btnClose').click();
    await expect(desk).toHaveCount(0);
  });

  await test.step('the bill\'s Print lists the receipts its vouchers made', async () => {
    const invoice = await openSaraInvoice(page);
    await typeServiceCode(page, invoice, '8201', 'Chest X-ray');
    await page.keyboard.press('F12');
    await expect(byName(invoice, 'lblDue')).toHaveText('75.00');
    const bill = lastBill();
    for (const amount of ['54.25', '20.75']) {
      await page.keyboard.press('F8');
      const voucher = windowTitled(page, 'Collecting voucher');
      await byName(voucher, 'xAmount').fill(amount);
      await byName(voucher, 'btn_Save_db').click();
      await expect(byName(voucher, 'lbSaved')).toContainText(amount);
      await byName(voucher, 'btnClose').click();
      await expect(voucher).toHaveCount(0);
    }
    await expect(byName(invoice, 'xAmount')).toHaveValue('75');
    const receipts = sql(`SELECT Trans_id FROM Vouchers WHERE Trans_type = 0 AND Bill_type = 1
                          AND Bill_id = ${bill} ORDER BY Trans_id`)
                       .split('\n')
                       .join(', ');
    await page.keyboard.press('F10');
    const viewer = windowTitled(page, 'Report');
    await expect(viewer).toHaveCount(1);
    const response = await page.request.get(await viewer.locator('iframe').getAttribute('src'));
    const file = 'artifacts/invoices-bill-receipts.pdf';
    fs.writeFileSync(file, await response.body());
    const text = execFileSync('pdftotext', ['-layout', file, '-']).toString();
    expect(text).toMatch(new RegExp(`Receipt No\\.:\\s+${receipts}\\b`));
    expect(text).toMatch(/Received:\s+75\.00/);
  });
  expect(errors).toEqual([]);
});
