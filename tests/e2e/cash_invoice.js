// The cash invoice the money road tests start from: Sara, a patient without a discount class, billed by
// Dr. Nour in the Internal clinic for a chest X-ray of 75 (the seed, in SQL both engines take), and the
// invoice screen opened for her from the front desk with the doctor and clinic chosen.
const { expect } = require('@playwright/test');
const { byName, dialog } = require('./main_page');

const saraSeed = `
  INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, Is_active, Debits, Credits)
    VALUES (8101, 1, 8101, 'سارة', 'Sara Ali', 1, 0, 0);
  INSERT INTO Doctors (Doctor_id, Name_a, Name_e, Return_days) VALUES (81, 'د. نور', 'Dr. Nour', 7);
  INSERT INTO LClinic (Item_id, Name_a, Name_e) VALUES (81, 'الباطنة', 'Internal');
  INSERT INTO Proc_b (Proc_id, Group_id, Name_a, Name_e, Cost, Is_active)
    VALUES (8201, 2, 'أشعة صدر', 'Chest X-ray', 75, 1);`;

// The window whose title is exactly title.
const windowTitled = (page, title) => page.locator('.window', {
  has: page.locator('.window-title', {
    hasText: new RegExp(`^\\s*${title.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}\\s*$`),
  }),
});

// Front desk, a new cash bill, Sara found by her file number, her last visit passed, Dr. Nour and the
// Internal clinic chosen: the invoice window.
async function openSaraInvoice(page) {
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
  return invoice;
}

// Types a service's code into the line being entered of an invoice's grid as a user does (F2, the code,
// Enter) and waits for the line to be priced, naming the service; gives the grid.
async function typeServiceCode(page, invoice, code, service) {
  const grid = byName(invoice, 'G');
  await grid.locator('.grid-scroll').focus();
  await page.keyboard.press('F2');
  await page.keyboard.type(code);
  await page.keyboard.press('Enter');
  await expect(grid.locator('tbody tr').last()).toContainText(service);
  return grid;
}

module.exports = {
  saraSeed,
  windowTitled,
  openSaraInvoice,
  typeServiceCode
};
