// The money road on the real server, on a fresh SQLite database: from the front desk a cash invoice is
// started for a patient and its line typed from the keyboard in the lines grid (code, then quantity), the
// bill saved, the money collected with a receipt voucher, and the receipt's PDF opened from the viewer and
// its amount read back, in figures and in words; the voucher and the bill's paid amount are read back from
// the database. Screenshots go to artifacts/.
const { test, expect } = require('@playwright/test');
const { execFileSync } = require('child_process');
const fs = require('fs');
const { byName, dialog, admin, open, submitLogin, sql } = require('../main_page');

const shot = (page, name) => page.screenshot({ path: `artifacts/invoices-${name}.png`, fullPage: true });

// A patient without a discount class, a doctor, a clinic and an X-ray of 75.
const seed = `
  INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, Is_active, Debits, Credits)
    VALUES (8101, 1, 8101, 'سارة', 'Sara Ali', 1, 0, 0);
  INSERT INTO Doctors (Doctor_id, Name_a, Name_e, Return_days) VALUES (81, 'د. نور', 'Dr. Nour', 7);
  INSERT INTO LClinic (Item_id, Name_a, Name_e) VALUES (81, 'الباطنة', 'Internal');
  INSERT INTO Proc_b (Proc_id, Group_id, Name_a, Name_e, Cost, Is_active)
    VALUES (8201, 2, 'أشعة صدر', 'Chest X-ray', 75, 1);`;

const windowTitled = (page, title) => page.locator('.window', {
  has: page.locator('.window-title', { hasText: new RegExp(`^\\s*${title}\\s*$`) }),
});

test('a cash invoice typed from the keyboard is collected and its receipt reads the amount', async ({ page }) => {
  test.setTimeout(120_000);
  sql(seed);
  const errors = await open(page, 'en');
  await byName(page, 'btnLogin').click();
  await expect(await submitLogin(page, admin.name, admin.password)).toHaveCount(0);

  // Front desk, a new cash bill, the patient found by file number, the last visit passed.
  await byName(page, 'btnc_Transactions').click();
  await byName(page, 'btn_FrontDesk').click();
  await byName(windowTitled(page, 'Front desk operations'), 'btnNormalPat').click();
  const picker = dialog(page);
  await byName(picker, 'xFile_id').fill('8101');
  await byName(picker, 'btnFind').click();
  await expect(picker.locator('tbody tr', { hasText: 'Sara Ali' })).toHaveCount(1);
  await byName(picker, 'btnSelect').click();
  await byName(dialog(page), 'btnOK').click();
  const invoice = windowTitled(page, 'Normal Patient Invoice');
  await expect(invoice).toHaveCount(1);
  await byName(invoice, 'cmbDoctor').selectOption({ label: '81: Dr. Nour' });
  await byName(invoice, 'cmbClinic').selectOption({ label: '81: Internal' });

  // The line from the keyboard: F2 opens the code, Enter prices it; F2 then opens its quantity.
  const grid = byName(invoice, 'G');
  await grid.locator('.grid-scroll').focus();
  await page.keyboard.press('F2');
  await page.keyboard.type('8201');
  await page.keyboard.press('Enter');
  await expect(grid.locator('tbody tr').last()).toContainText('Chest X-ray');
  await page.keyboard.press('F2');
  await page.keyboard.press('Control+A');
  await page.keyboard.type('2');
  await page.keyboard.press('Enter');
  await expect(grid.locator('tbody tr').last()).toContainText('150.00');
  await shot(page, 'line-typed');
  await byName(invoice, 'btnSaveBill').click();
  await expect(byName(invoice, 'lblTotal')).toHaveText('150.00');
  await expect(byName(invoice, 'lblDue')).toHaveText('150.00');
  expect(sql('SELECT Proc_id, Qty, Unit_price FROM Bills_b WHERE Bill_type = 1')).toBe('8201|2|75');

  // Collect: the receipt voucher proposes what is due; saved and printed.
  await byName(invoice, 'btnCollect').click();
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
