// E-claims on the real server, on a fresh SQLite database given two insured bills of one insurer: the
// claim-type chooser's e-claims choice opens the staging screen, an insurer is searched, a line of each bill
// is ticked in the grid and both bills are sent; the staged rows are read back from the database, and the
// list prints as report 460_Claim. The screen is then shown right to left in an Arabic session. Screenshots
// go to artifacts/.
const { test, expect } = require('@playwright/test');
const { execFileSync } = require('child_process');
const fs = require('fs');
const { byName, dialog, messageBox, admin, open, submitLogin, sql } = require('../main_page');

const shot = (page, name) => page.screenshot({ path: `artifacts/eclaims-${name}.png`, fullPage: true });

// Two insured bills of insurer 71: bill 7001 with two lines, bill 7002 with one; and the clinic's name.
const seed = `
  DELETE FROM Settings WHERE Setting_id = 100 AND User_ID = 0 AND Dept_ID = 0;
  INSERT INTO Settings (Setting_id, User_ID, Dept_ID, Setting_name, Setting_value)
    VALUES (100, 0, 0, 'SetupData.FirmInfo.FirmName', 'Elite Clinics');
  INSERT INTO InsuranceCompany (IC_id, Name_a, Name_e, PAYERID) VALUES (71, 'تأمين النخبة', 'Elite Insurance', 'PAY-71');
  INSERT INTO Company (Company_id, Name_a, Name_e) VALUES (71, 'شركة النور', 'Nour Co');
  INSERT INTO company_Contracts (Contract_id, Company_id, IC_id, Policy_id, Contract_Name_a, Contract_Name_e,
    Responsible_Name_a, Responsible_Name_e) VALUES (71, 71, 71, 'POL-71', 'عقد', 'Contract', '-', '-');
  INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, Family_nameE, National_id, Female,
    Insurance_id) VALUES (7101, 1, 7101, 'سارة', 'Sara', 'Alotaibi', 1, 1, 'M-7101');
  INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, Family_nameE, National_id, Female,
    Insurance_id) VALUES (7102, 1, 7102, 'خالد', 'Khalid', 'Alharbi', 0, 0, 'M-7102');
  INSERT INTO Doctors (Doctor_id, Name_a, Name_e) VALUES (71, 'د. منى', 'Dr. Mona');
  INSERT INTO Proc_b (Proc_id, Group_id, Name_a, Name_e) VALUES (9901, 1, 'كشف', 'Consultation');
  INSERT INTO Proc_b (Proc_id, Group_id, Name_a, Name_e) VALUES (9902, 1, 'تحليل', 'Blood test');
  INSERT INTO Bills_a (Bill_type, Bill_id, Bill_date, Doctor_id, Clinic_id, Cust_id, Contract_id, Total_Cost,
    Co_disc, Pat_disc, Deleted) VALUES (2, 7001, 20260510, 71, 1, 7101, 71, 150, 120, 0, 0);
  INSERT INTO Bills_b (Bill_type, Bill_id, Row_id, Proc_id, Qty, Unit_price, Co_disc, Pat_disc)
    VALUES (2, 7001, 1, 9901, 1, 100, 80, 0);
  INSERT INTO Bills_b (Bill_type, Bill_id, Row_id, Proc_id, Qty, Unit_price, Co_disc, Pat_disc)
    VALUES (2, 7001, 2, 9902, 1, 50, 40, 0);
  INSERT INTO Bills_a (Bill_type, Bill_id, Bill_date, Doctor_id, Clinic_id, Cust_id, Contract_id, Total_Cost,
    Co_disc, Pat_disc, Deleted) VALUES (2, 7002, 20260511, 71, 1, 7102, 71, 100, 90, 0, 0);
  INSERT INTO Bills_b (Bill_type, Bill_id, Row_id, Proc_id, Qty, Unit_price, Co_disc, Pat_disc)
    VALUES (2, 7002, 1, 9901, 1, 100, 90, 0);`;

async function logIn(page) {
  await byName(page, 'btnLogin').click();
  const form = await submitLogin(page, admin.name, admin.password);
  await expect(form).toHaveCount(0);
  await expect(byName(page, 'PF1')).toBeVisible();
}

const windowTitled = (page, title) => page.locator('.window', {
  has: page.locator('.window-title', { hasText: new RegExp(`^\\s*${title}\\s*$`) }),
});

// The main form's "Company Claim", then the chooser's e-claims row and Ok.
async function openStaging(page, title) {
  await byName(page, 'btn_Financials').click();
  await byName(page, 'btn_CompanyClaimForm').click();
  const chooser = dialog(page);
  await chooser.locator('tbody tr', { hasText: 'Waseel' }).click();
  await byName(chooser, 'btnOk').click();
  const screen = windowTitled(page, title);
  await expect(screen).toHaveCount(1);
  return screen;
}

// Prints 460_Claim from the screen and gives the Latin text of the PDF the viewer shows (kept in artifacts/).
async function printReport(page, screen, viewerTitle, lang) {
  await byName(screen, 'btnReport').click();
  const viewer = windowTitled(page, viewerTitle);
  await expect(viewer).toHaveCount(1);
  const src = await viewer.locator('iframe').getAttribute('src');
  expect(src).toBeTruthy();
  const response = await page.request.get(src);
  expect(response.ok()).toBeTruthy();
  const pdf = await response.body();
  expect(pdf.subarray(0, 5).toString()).toBe('%PDF-');
  const file = `artifacts/eclaims-460_Claim-${lang}.pdf`;
  fs.writeFileSync(file, pdf);
  return execFileSync('pdftotext', ['-layout', file, '-']).toString();
}

async function search(screen, insurer) {
  await byName(screen, 'cbInsuranceComp').selectOption({ label: insurer });
  await byName(screen, 'btnSearch').click();
}

test.describe.serial('e-claims staging', () => {
  test.use({ actionTimeout: 10_000 });

  test('two insured bills are staged in the exchange tables and the list prints', async ({ page }) => {
    test.setTimeout(120_000);
    sql(seed);
    const errors = await open(page, 'en');
    await logIn(page);
    const screen = await openStaging(page, 'Waseel navigator');

    // No insurer: refused, nothing listed.
    await byName(screen, 'btnSearch').click();
    await expect(messageBox(page).locator('.box-text')).toHaveText('You must select Insurance Company.');
    await messageBox(page).locator('.box-buttons button').first().click();

    await search(screen, '71: Elite Insurance');
    const rows = byName(screen, 'Gr').locator('tbody tr');
    await expect(rows).toHaveCount(3);
    await expect(byName(screen, 'lbCount')).toHaveText('(3)');
    // One line of each bill ticked: each stands for its whole bill.
    await rows.filter({ hasText: '7001' }).first().dblclick();
    await rows.filter({ hasText: '7002' }).first().dblclick();
    await expect(rows.filter({ hasText: '\u2714' })).toHaveCount(2);
    await shot(page, 'ticked-en');

    await byName(screen, 'btnSend').click();
    await expect(messageBox(page).locator('.box-text')).toHaveText('Record sent successfully');
    await messageBox(page).locator('.box-buttons button').first().click();
    // The claim numbers of the staged bills are shown on every line.
    await expect(rows.filter({ hasText: '7001' }).locator('td').last()).toHaveText('7001');

    expect(sql(
             "SELECT group_concat(INVOICENO || ':' || TOTINVGRSAMT || ':' || TOTINVNETAMT, ' ') FROM " +
             '(SELECT * FROM wsl_invoices ORDER BY INVOICENO)'))
      .toBe('7001:150:120 7002:100:90');
    expect(sql(
             "SELECT group_concat(INVOICENO || '/' || SERVICECODE || '=' || QTY || 'x' || UNITSERVICEPRICE, ' ') " +
             'FROM (SELECT * FROM wsl_service_details ORDER BY INVOICENO, SERVICECODE)'))
      .toBe('7001/9901=1x100 7001/9902=1x50 7002/9901=1x100');
    expect(sql(
             "SELECT group_concat(PROVCLAIMNO || ':' || PROVIDERID || ':' || PAYERID || ':' || GENDER || ':' " +
             "|| IFNULL(NATIONALITY, 'NULL') || ':' || substr(CLAIMDATE, 1, 4), ' ') FROM " +
             '(SELECT * FROM wsl_geninfo ORDER BY PROVCLAIMNO)'))
      .toMatch(/^7001:Elite Clinics:PAY-71:Female:Saudi Arabia:20\d\d 7002:Elite Clinics:PAY-71:Male:NULL:20\d\d$/);
    expect(sql('SELECT count(*) FROM wsl_claim_illness')).toBe('2');

    // Sent again: nothing new.
    await byName(screen, 'btnSelectAll').click();
    await byName(screen, 'btnSend').click();
    await expect(messageBox(page).locator('.box-text')).toHaveText('Record sent successfully');
    await messageBox(page).locator('.box-buttons button').first().click();
    expect(sql(
             'SELECT (SELECT count(*) FROM wsl_invoices) || (SELECT count(*) FROM wsl_service_details) ' +
             '|| (SELECT count(*) FROM wsl_geninfo) || (SELECT count(*) FROM wsl_claim_illness)'))
      .toBe('2322');

    // The report opens in the viewer; its PDF lists both bills.
    const text = await printReport(page, screen, 'Report', 'en');
    for (const expected of ['Insured bills for e-claims', 'Elite Insurance', '7001', '7002', 'Blood test'])
      expect(text).toContain(expected);
    await shot(page, 'report-en');
    expect(errors).toEqual([]);
  });

  test('the staging screen fits and reads right to left in Arabic', async ({ page }) => {
    test.setTimeout(120_000);
    await page.setViewportSize({ width: 1366, height: 768 });
    const errors = await open(page, 'ar');
    await logIn(page);
    const screen = await openStaging(page, 'مرسل وسيل');
    await search(screen, '71: تأمين النخبة');
    await expect(byName(screen, 'Gr').locator('tbody tr')).toHaveCount(3);
    const box = await screen.boundingBox();
    expect(box.x).toBeGreaterThanOrEqual(0);
    expect(box.x + box.width).toBeLessThanOrEqual(1366);
    await expect(page.locator('html')).toHaveAttribute('dir', 'rtl');
    await shot(page, 'screen-ar');
    // The Arabic design prints too (its Latin text: the bill numbers).
    const text = await printReport(page, screen, 'تقرير', 'ar');
    for (const expected of ['7001', '7002']) expect(text).toContain(expected);
    expect(errors).toEqual([]);
  });
});
