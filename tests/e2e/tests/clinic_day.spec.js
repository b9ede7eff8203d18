// A clinic's day on the real server, on a fresh SQLite database, with three people in three browser sessions
// side by side, each holding only the rights of their work: reception files a new patient, bills and collects
// a consultation and sends the patient to the doctor; the doctor finds the patient in the waiting list,
// starts and ends the visit, opens the patient's history file and sends the patient to the laboratory; the
// laboratory finds the patient in its waiting list, opens an analysis for the patient, enters a result and
// prints the result sheet; the doctor's list and the front desk then show the state each step left. Every step
// is read back from the database as well as from the screen. The laboratory works in Arabic. Screenshots go
// to artifacts/.
const { test, expect } = require('@playwright/test');
const { execFileSync } = require('child_process');
const fs = require('fs');
const { byName, dialog, admin, open, submitLogin, sql } = require('../main_page');
const { readsLeftToRight } = require('../text_order');

const shot = (page, name) => page.screenshot({ path: `artifacts/clinic-day-${name}.png`, fullPage: true });
const windowTitled = (page, title) => page.locator('.window', {
  has: page.locator('.window-title', { hasText: title }),
});

// The doctor, clinic, consultation and laboratory test of the day; three staff in one group, each with the
// first administrator's password and only their own screens' rights (secUsersList: 1 open, 2 add, 4 edit,
// 8 delete).
const { password } = admin;
const seed = `
  INSERT INTO Doctors (Doctor_id, Name_a, Name_e, Return_days) VALUES (81, 'د. نور', 'Dr. Nour', 7);
  INSERT INTO LClinic (Item_id, Name_a, Name_e) VALUES (81, 'الباطنة', 'Internal');
  INSERT INTO Proc_b (Proc_id, Group_id, Name_a, Name_e, Cost, Is_active) VALUES (8201, 1, 'كشف', 'Consultation', 100, 1);
  INSERT INTO Labs (Lab_Id, NameA, NameE) VALUES (91, 'المختبر الرئيسي', 'Main lab');
  INSERT INTO Lab_Tests (Test_ID, Lab_ID, NameA, NameE, Price, CultureSenstivityTest) VALUES (9101, 91, 'صورة دم', 'Blood count', 50, 0);
  INSERT INTO Test_Items (Item_ID, Lab_ID, Test_ID, NameA, NameE, Item_Type, Normal, Item_Order, SenstivityItem)
    VALUES (9111, 91, 9101, 'الهيموجلوبين', 'Hemoglobin', 1, '12 - 16 غ/دل', 1, 0);
  INSERT INTO secUsers (User_id, Parent_id, User_name, User_pass, Doctor_id, IS_Analyzes, IS_Radiology)
    VALUES (70, 0, 'Clinic staff', NULL, 0, 0, 0);
  INSERT INTO secUsers (User_id, Parent_id, User_name, User_pass, Doctor_id, IS_Analyzes, IS_Radiology)
    SELECT 71, 70, 'Rana', User_pass, 0, 0, 0 FROM secUsers WHERE User_name = 'Admin';
  INSERT INTO secUsers (User_id, Parent_id, User_name, User_pass, Doctor_id, IS_Analyzes, IS_Radiology)
    SELECT 72, 70, 'Nour', User_pass, 81, 0, 0 FROM secUsers WHERE User_name = 'Admin';
  INSERT INTO secUsers (User_id, Parent_id, User_name, User_pass, Doctor_id, IS_Analyzes, IS_Radiology)
    SELECT 73, 70, 'Lina', User_pass, 0, 1, 0 FROM secUsers WHERE User_name = 'Admin';
  INSERT INTO secUsersList (User_id, Sec_ID, Sec_name, Features) VALUES
    (71, 1, 'Front_Desk', 1), (71, 2, 'Edit_Normal_Invoice', 15), (71, 3, 'Cust_New', 15),
    (71, 4, 'Voucher_Collect', 15), (71, 5, 'Rep_503', 1),
    (72, 1, 'Doctor_Waiting_List', 1), (72, 2, 'Pat_History', 15),
    (73, 1, 'Analysis_Waiting_List', 1), (73, 2, 'Lab_Analysis', 15), (73, 3, 'Rep_431', 1);`;

async function logIn(page, name, lang) {
  const errors = await open(page, lang);
  await byName(page, 'btnLogin').click();
  await expect(await submitLogin(page, name, password)).toHaveCount(0);
  await expect(byName(page, 'PF1')).toBeVisible();
  await byName(page, 'btnc_Transactions').click();
  return errors;
}

test('a patient goes from reception to the doctor and the laboratory and back', async ({ browser }) => {
  test.setTimeout(240_000);
  sql(seed);
  const sessions = [];
  for (let i = 0; i < 3; ++i) {
    const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
    sessions.push(await context.newPage());
  }
  const [reception, doctor, lab] = sessions;

  // Reception: a new patient filed from the cash invoice's patient picker, the consultation billed and paid.
  const receptionErrors = await logIn(reception, 'Rana', 'en');
  await byName(reception, 'btn_FrontDesk').click();
  const desk = windowTitled(reception, 'Front desk operations');
  await byName(desk, 'btnNormalPat').click();
  await byName(dialog(reception), 'btnNew').click();
  const file = dialog(reception);
  await byName(file, 'xCust_name').fill('مريم سالم');
  await byName(file, 'xCust_name_e').fill('Mariam Salem');
  await byName(file, 'btnSave_db').click();
  await expect.poll(() => sql("SELECT Count(*) FROM Customers WHERE Cust_name_e = 'Mariam Salem'")).toBe('1');
  const cust = sql("SELECT Cust_id FROM Customers WHERE Cust_name_e = 'Mariam Salem'");
  await byName(dialog(reception), 'btnOK').click();
  const invoice = windowTitled(reception, 'Normal Patient Invoice');
  await expect(invoice).toHaveCount(1);
  await byName(invoice, 'cmbDoctor').selectOption({ label: '81: Dr. Nour' });
  await byName(invoice, 'cmbClinic').selectOption({ label: '81: Internal' });
  const lines = byName(invoice, 'G');
  await lines.locator('.grid-scroll').focus();
  await reception.keyboard.press('F2');
  await reception.keyboard.type('8201');
  await reception.keyboard.press('Enter');
  await expect(lines.locator('tbody tr').last()).toContainText('Consultation');
  await byName(invoice, 'btnSaveBill').click();
  await expect(byName(invoice, 'lblDue')).toHaveText('100.00');
  await byName(invoice, 'btnCollect').click();
  const voucher = windowTitled(reception, 'Collecting voucher');
  await byName(voucher, 'btn_Save_db').click();
  await expect(byName(voucher, 'xTrans_id')).not.toHaveValue('0');
  expect(sql(`SELECT Bill_id, Amount FROM Bills_a WHERE Cust_id = ${cust}`)).toBe('1|100');
  await byName(voucher, 'btnClose').click();
  await byName(invoice, 'btnClose').click();
  await expect(invoice).toHaveCount(0);

  // The front desk sends the patient to the doctor.
  await byName(desk, 'btnRefresh').click();
  const deskRow = byName(desk, 'G').locator('tbody tr', { hasText: 'Mariam Salem' });
  await deskRow.click();
  await byName(desk, 'btnWaiting').click();
  await reception.locator('.menu-item', { hasText: 'Waiting for the doctor' }).click();
  await expect(deskRow).toContainText('Waiting for the doctor');
  expect(sql(`SELECT State, Doctor_id, Bill_id, Bill_type FROM Wait_List WHERE Cust_id = ${cust}`)).toBe('2|81|1|1');
  await shot(reception, 'sent-to-doctor');

  // The doctor: the patient waits in his list; the visit starts and ends; the patient goes to the laboratory.
  const doctorErrors = await logIn(doctor, 'Nour', 'en');
  await byName(doctor, 'btnc_DoctorsFrontDesk').click();
  const waiting = windowTitled(doctor, 'Doctor Waiting List');
  const doctorRow = byName(waiting, 'G').locator('tbody tr', { hasText: 'Mariam Salem' });
  await expect(doctorRow).toContainText('Waiting for the doctor');
  await expect(byName(waiting, 'lblDoctor')).toContainText('Dr. Nour');
  await doctorRow.click();
  await byName(waiting, 'btnVisitStart').click();
  await expect(doctorRow).toContainText('Start visit');
  expect(sql(`SELECT State, ManId FROM Wait_List WHERE Cust_id = ${cust}`)).toBe('7|72');
  await byName(waiting, 'btnEndVisit').click();
  await expect(doctorRow).toContainText('End Vist');
  await shot(doctor, 'visit-ended');
  // The patient's history file opens from where the doctor works.
  await byName(waiting, 'btnHistory').click();
  const history = windowTitled(doctor, 'Patient history file');
  await expect(byName(history, 'lblPatient')).toHaveText('Mariam Salem');
  await byName(history, 'btnClose').click();
  await expect(history).toHaveCount(0);
  await byName(waiting, 'btnWaiting').click();
  await doctor.locator('.menu-item', { hasText: 'Waiting for analysis' }).click();
  await expect(doctorRow).toHaveCount(0);
  expect(sql(`SELECT State, ManId FROM Wait_List WHERE Cust_id = ${cust}`)).toBe('4|72');

  // The laboratory, in Arabic: the patient waits in its list; a new analysis for the patient, its result
  // typed, the result sheet printed.
  const labErrors = await logIn(lab, 'Lina', 'ar');
  await byName(lab, 'btnc_AnalysisFrontDesk').click();
  const labRow = byName(lab, 'G').locator('tbody tr', { hasText: 'مريم سالم' });
  await expect(labRow).toContainText('انتظار قسم التحاليل');
  await labRow.click();
  await byName(lab, 'btnAnalysis').click();
  const analysis = windowTitled(lab, 'التحاليل');
  await byName(analysis, 'Ref_ld_doctor').selectOption('81');
  await byName(analysis, 'Path_ID').selectOption('81');
  await byName(analysis, 'Laboratory_ID').selectOption('91');
  // Coming into the lines saves the header; Space there picks the item, named in Arabic like the test.
  const items = byName(analysis, 'GItems');
  await items.locator('.grid-scroll').click();
  await expect.poll(() => sql(`SELECT Count(*) FROM Analysis_a WHERE Cust_ID = ${cust}`)).toBe('1');
  await lab.keyboard.press(' ');
  const picker = dialog(lab);
  await expect(byName(picker, 'xLabTest').locator('option:checked')).toHaveText('9101: صورة دم');
  await byName(picker, 'G').locator('tbody tr', { hasText: 'الهيموجلوبين' }).click();
  await byName(picker, 'btnOk').click();
  await byName(analysis, 'btnSave_dbTestItems').click();
  const row = items.locator('tbody tr', { hasText: 'الهيموجلوبين' });
  await expect(row).toHaveCount(1);
  await expect(row).toContainText('صورة دم');
  // The normal range reads as written among the Arabic of its unit: "16 - 12" would be a clinical hazard.
  const normal = row.locator('td').nth(5);
  await expect(normal).toHaveText('12 - 16 غ/دل');
  expect(await readsLeftToRight(normal, '12', '16')).toBe(true);
  const result = row.locator('td.editable').last();
  await result.dblclick();
  await result.locator('input').fill('13.5');
  await result.locator('input').press('Enter');
  await byName(analysis, 'btnSave_dbTestItems').click();
  await expect.poll(() => sql('SELECT Test_Result FROM Analysis_Test_Items WHERE Item_ID = 9111')).toBe('13.5');
  await shot(lab, 'analysis');
  await byName(analysis, 'btnprint').click();
  const viewer = windowTitled(lab, 'تقرير');
  await expect(viewer).toHaveCount(1);
  const src = await viewer.locator('iframe').getAttribute('src');
  const response = await lab.request.get(src);
  expect(response.ok()).toBeTruthy();
  fs.writeFileSync('artifacts/clinic-day-result.pdf', await response.body());
  const sheet = execFileSync('pdftotext', ['-layout', 'artifacts/clinic-day-result.pdf', '-']).toString();
  // pdftotext breaks Arabic words apart: the sheet is read without blanks and direction marks.
  const squeezed = sheet.replace(/[\s\u200e\u200f\u202a-\u202e]/g, '');
  expect(squeezed).toContain('13.5');
  expect(squeezed).toContain('مريمسالم');
  expect(squeezed).toContain('الهيموجلوبين');
  // The printed range reads left to right too, where pdftotext says each number stands.
  const words = execFileSync('pdftotext', ['-bbox', 'artifacts/clinic-day-result.pdf', '-']).toString();
  const left = (word) => Number(words.match(new RegExp(`xMin="([\\d.]+)"[^>]*>${word}</word>`))[1]);
  expect(left('12')).toBeLessThan(left('16'));
  await shot(lab, 'result-sheet');
  await viewer.locator('button', { hasText: '×' }).first().click();
  await byName(analysis, 'btnExit').click();
  await expect(analysis).toHaveCount(0);

  // The patient's analysis shows under the laboratory's list; the patient goes back to the doctor.
  const labList = windowTitled(lab, 'قائمة الانتظار');
  await byName(labList, 'btnRefresh').click();
  await labRow.click();
  await expect(byName(labList, 'x60DBGrid1').locator('tbody tr', { hasText: 'تحليل' })).toHaveCount(1);
  await shot(lab, 'lab-list');
  await byName(labList, 'btnWaiting').click();
  await lab.locator('.menu-item', { hasText: 'انتظار الطبيب' }).click();
  await expect(labRow).toHaveCount(0);
  expect(sql(`SELECT State, ManId FROM Wait_List WHERE Cust_id = ${cust}`)).toBe('2|73');

  // The doctor's list and the front desk show what the laboratory left.
  await byName(waiting, 'btnrefresh').click();
  await expect(doctorRow).toContainText('Waiting for the doctor');
  await shot(doctor, 'back-from-lab');
  await byName(desk, 'btnRefresh').click();
  await expect(deskRow).toContainText('Waiting for the doctor');
  await expect(deskRow).toContainText('100');
  expect(sql('SELECT Count(*) FROM Wait_List')).toBe('1');
  expect(sql(`SELECT Analysis_Date, Deleted FROM Analysis_a WHERE Cust_ID = ${cust}`))
    .toBe(`${sql("SELECT strftime('%Y%m%d', 'now', 'localtime')")}|0`);
  await shot(reception, 'end-of-day');
  expect(receptionErrors).toEqual([]);
  expect(doctorErrors).toEqual([]);
  expect(labErrors).toEqual([]);
});
