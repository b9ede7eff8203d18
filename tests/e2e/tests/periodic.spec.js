// A periodic cash course on the real server, on a fresh SQLite database: three sessions of a chest X-ray are
// billed from the front desk's Periodic button, the sessions' plan is moved a day back (the next day), the
// day's session is completed from the front desk's Periodic Followup, and the patient's periodic report is
// printed from the report catalogue and read back. Screenshots go to artifacts/.
const { test, expect } = require('@playwright/test');
const { execFileSync } = require('child_process');
const fs = require('fs');
const { byName, dialog, admin, open, submitLogin, sql } = require('../main_page');
const { saraSeed, windowTitled } = require('../cash_invoice');

const shot = (page, name) => page.screenshot({ path: `artifacts/periodic-${name}.png`, fullPage: true });

// yyyymmdd of today moved by days, in local time as the server dates its sessions.
function day(offset) {
  const d = new Date();
  d.setDate(d.getDate() + offset);
  return d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate();
}

const showPeriodics = `
  DELETE FROM Settings WHERE Setting_id = 150 AND User_ID = 0 AND Dept_ID = 0;
  INSERT INTO Settings (Setting_id, User_ID, Dept_ID, Setting_name, Setting_value)
    VALUES (150, 0, 0, 'ShowingPeriodics', 'True');`;

async function frontDesk(page) {
  await byName(page, 'btnc_Transactions').click();
  await byName(page, 'btn_FrontDesk').click();
  const desk = windowTitled(page, 'Front desk operations');
  await expect(desk).toHaveCount(1);
  return desk;
}

test('a periodic course billed at the front desk, a session done the next day, and its report', async ({ page }) => {
  test.setTimeout(120_000);
  sql(saraSeed + showPeriodics);
  const errors = await open(page, 'en');
  await byName(page, 'btnLogin').click();
  await expect(await submitLogin(page, admin.name, admin.password)).toHaveCount(0);

  await test.step('three sessions billed from the Periodic button', async () => {
    await byName(await frontDesk(page), 'btnPeriodicPat').click();
    const picker = dialog(page);
    await byName(picker, 'xFile_id').fill('8101');
    await byName(picker, 'btnFind').click();
    await expect(picker.locator('tbody tr', { hasText: 'Sara Ali' })).toHaveCount(1);
    await byName(picker, 'btnSelect').click();
    await byName(dialog(page), 'btnOK').click();  // the patient's last visit
    const invoice = windowTitled(page, 'Normal Periodic Procs');
    await expect(invoice).toHaveCount(1);
    await byName(invoice, 'cmbDoctor').selectOption({ label: '81: Dr. Nour' });
    await byName(invoice, 'cmbClinic').selectOption({ label: '81: Internal' });
    const grid = byName(invoice, 'G');
    await grid.locator('.grid-scroll').focus();
    await page.keyboard.press('F2');
    await page.keyboard.type('8201');
    await page.keyboard.press('Enter');
    await expect(grid.locator('tbody tr').last()).toContainText('Chest X-ray');
    await page.keyboard.press('F2');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('3');
    await page.keyboard.press('F12');
    await expect(byName(invoice, 'lblTotal')).toHaveText('225.00');
    expect(sql('SELECT Row_id, Bill_date, Status FROM Bills_C ORDER BY Row_id'))
      .toBe(`1|${day(0)}|0\n2|${day(1)}|0\n3|${day(2)}|0`);
    // A course's bill: no empty line after the post, no discount of the whole bill nor by percent, and no
    // receipt to print yet.
    const rows = grid.locator('tbody tr');
    await expect(rows).toHaveCount(1);
    await expect(grid.locator('thead th').filter({ hasText: '%' })).toHaveCount(0);
    await expect(byName(invoice, 'xPat_disc')).toBeHidden();
    await expect(byName(invoice, 'btnPrint')).toBeDisabled();
    // Insert opens a line; entering its name cell opens the service picker, and so does Space there.
    await page.keyboard.press('Insert');
    await expect(rows).toHaveCount(2);
    await rows.last().locator('td').nth(2).click();
    const services = windowTitled(page, 'Select Service');
    await expect(services).toHaveCount(1);
    await byName(services, 'btnCancel').click();
    await expect(services).toHaveCount(0);
    await grid.locator('.grid-scroll').focus();
    await page.keyboard.press(' ');
    await expect(services).toHaveCount(1);
    await byName(services, 'btnCancel').click();
    await expect(services).toHaveCount(0);
    // Left moves to the code, which takes digits only: a letter is refused, Arabic-Indic digits are taken
    // as the digits they are. Cancel drops the line again.
    await grid.locator('.grid-scroll').focus();
    await page.keyboard.press('ArrowLeft');
    await expect(rows.last().locator('td.current-cell')).toHaveCount(1);
    await page.keyboard.press('x');
    await page.keyboard.press('F2');
    const code = grid.locator('input.cell-input');
    await expect(code).toHaveValue('');  // the letter opened nothing; F2 opened the code
    await page.keyboard.type('x٨٢٠١');
    await expect(code).toHaveValue('8201');
    await shot(page, 'code');
    await page.keyboard.press('Enter');
    await expect(rows.last()).toContainText('Chest X-ray');
    await page.keyboard.press('Control+F12');
    await expect(rows).toHaveCount(1);
    await grid.locator('tbody tr').first().click();
    await expect(byName(invoice, 'G2').locator('tbody tr')).toHaveCount(3);
    await shot(page, 'invoice');
    await byName(invoice, 'btnClose').click();
    await expect(invoice).toHaveCount(0);
  });

  await test.step('the next day, its session completed from the follow-up', async () => {
    sql(`UPDATE Bills_C SET Bill_date = CASE Row_id WHEN 1 THEN ${day(-1)} WHEN 2 THEN ${day(0)} ELSE ${day(1)} END`);
    await byName(windowTitled(page, 'Front desk operations'), 'btnPeriodicFollowUp').click();
    const followUp = windowTitled(page, 'Follow Up Periodic Procs');
    await expect(followUp).toHaveCount(1);
    await expect(byName(followUp, 'G').locator('tbody tr', { hasText: 'Sara Ali' })).toHaveCount(1);
    const sessions = byName(followUp, 'G2').locator('tbody tr');
    await expect(sessions).toHaveCount(3);
    await expect(sessions.nth(0)).toContainText('Expired');
    await expect(sessions.nth(1)).toContainText('Active');
    await sessions.nth(1).click();
    await byName(followUp, 'btnCompleteProc').click();
    await expect(sessions).toHaveCount(2);
    expect(sql('SELECT Row_id, Status, Date_Act FROM Bills_C ORDER BY Row_id')).toBe(`1|0|0\n2|2|${day(0)}\n3|0|0`);
    expect(sql('SELECT Qty, Completed_Num, IsCompleted FROM Bills_b')).toBe('3|1|0');
    await shot(page, 'follow-up');
    await byName(followUp, 'btnExit').click();
  });

  await test.step('the patient periodic report printed', async () => {
    await byName(page, 'btnc_Reports').click();
    const catalogue = windowTitled(page, 'Reports');
    await expect(catalogue).toHaveCount(1);
    await catalogue.getByRole('treeitem', { name: 'Patient Periodics', exact: true }).dblclick();
    const report = windowTitled(page, 'Patient periodic report');
    await expect(byName(report, 'ReportKind')).toBeVisible();
    await byName(report, 'ReportKind').getByText('Details Report').click();
    await byName(report, 'btnOk').click();
    const viewer = windowTitled(page, 'Report');
    await expect(viewer).toHaveCount(1);
    const src = await viewer.locator('iframe').getAttribute('src');
    const response = await page.request.get(src);
    expect(response.ok()).toBeTruthy();
    const file = 'artifacts/periodic-456.pdf';
    fs.writeFileSync(file, await response.body());
    const text = execFileSync('pdftotext', ['-layout', file, '-']).toString();
    expect(text).toContain('Sara Ali');
    expect(text).toContain('Chest X-ray');
    await shot(page, 'report');
  });
  expect(errors).toEqual([]);
});
