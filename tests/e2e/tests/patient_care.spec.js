// Patient files on the real server, on a fresh database, as a receptionist meets them: the patients list
// opens on the first file type, "New file" opens the patient's details, a patient saved with both names is
// filed under the next number and selected in the list. In an Arabic session the details are mirrored and a
// patient without a last name is refused in Arabic, with nothing saved. The cash invoice opened from the front
// desk for that patient answers the keys its buttons advertise. Screenshots go to artifacts/.
const { test, expect } = require('@playwright/test');
const { byName, messageBox, admin, open, submitLogin } = require('../main_page');

const shot = (page, name) => page.screenshot({ path: `artifacts/patient-care-${name}.png`, fullPage: true });

async function logIn(page) {
  await byName(page, 'btnLogin').click();
  const form = await submitLogin(page, admin.name, admin.password);
  await expect(form).toHaveCount(0);
  await expect(byName(page, 'PF1')).toBeVisible();
}

const windowTitled = (page, title) => page.locator('.window', {
  has: page.locator('.window-title', { hasText: new RegExp(`^\\s*${title}\\s*$`) }),
});

async function openPatientsList(page, title) {
  await byName(page, 'btnc_Setupdata').click();
  await byName(page, 'btn_PatientsFiles').click();
  const list = windowTitled(page, title);
  await expect(list).toHaveCount(1);
  return list;
}

test.describe.serial('patient files', () => {
  test.use({ actionTimeout: 10_000 });

  test('a new patient typed into the details is filed and selected in the list', async ({ page }) => {
    test.setTimeout(120_000);
    const errors = await open(page, 'en');
    await logIn(page);
    const list = await openPatientsList(page, 'Patients Files');
    await byName(list, 'btnNewFile').click();
    const details = windowTitled(page, 'Patient details');
    await expect(details).toHaveCount(1);
    await byName(details, 'xCust_name').fill('سالم عبدالله');
    await byName(details, 'xCust_name_e').fill('Salem Abdullah');
    await shot(page, 'details-en');
    await byName(details, 'btnSave_db').click();
    await expect(details).toHaveCount(0);
    const row = byName(list, 'G2').locator('tbody tr.current');
    await expect(row).toContainText('Salem Abdullah');
    await expect(row.locator('td').first()).toHaveText(/^[1-9]\d*$/);
    await shot(page, 'list-en');
    expect(errors).toEqual([]);
  });

  test('an Arabic session refuses a patient without a last name in Arabic and saves nothing', async ({ page }) => {
    test.setTimeout(120_000);
    const errors = await open(page, 'ar');
    await logIn(page);
    const list = await openPatientsList(page, 'ملفات المرضى');
    const before = await byName(list, 'G2').locator('tbody tr').count();
    await byName(list, 'btnNewFile').click();
    const details = windowTitled(page, 'بيانات مريض');
    await expect(details).toHaveCount(1);
    await expect(page.locator('html')).toHaveAttribute('dir', 'rtl');
    await byName(details, 'xCust_name').fill('سالم');
    await byName(details, 'btnSave_db').click();
    const box = messageBox(page);
    await expect(box.locator('.box-text')).toHaveText(/[\u0600-\u06FF]/);
    await shot(page, 'details-ar-refused');
    await box.locator('.box-buttons button').first().click();
    await expect(box).toHaveCount(0);
    // Cancel gives up the new file and leaves the details.
    await byName(details, 'btnCancel_db').click();
    await expect(details).toHaveCount(0);
    await expect(byName(list, 'G2').locator('tbody tr')).toHaveCount(before);
    expect(errors).toEqual([]);
  });

  test('the cash invoice answers the keys its buttons advertise, wherever the focus is', async ({ page }) => {
    test.setTimeout(120_000);
    const errors = await open(page, 'en');
    await logIn(page);
    await byName(page, 'btnc_Transactions').click();
    await byName(page, 'btn_FrontDesk').click();
    const desk = windowTitled(page, 'Front desk operations');
    await expect(desk).toHaveCount(1);
    await byName(desk, 'btnNormalPat').click();
    const picker = windowTitled(page, 'Select Patient');
    await expect(picker).toHaveCount(1);
    await byName(picker, 'G').locator('tbody tr', { hasText: 'Salem Abdullah' }).click();
    await byName(picker, 'btnSelect').click();
    const lastVisit = windowTitled(page, 'Last Consultation Information');
    await byName(lastVisit, 'btnOK').click();
    const invoice = windowTitled(page, 'Normal Patient Invoice');
    await expect(invoice).toHaveCount(1);
    await expect(byName(invoice, 'btnSaveBill')).toContainText('F12');

    // F12 pressed in the paid amount is the Save button: the same refusal of a bill without its doctor.
    await byName(invoice, 'xAmount').press('F12');
    const box = messageBox(page);
    await expect(box).toBeVisible();
    const refusal = await box.locator('.box-text').textContent();
    await shot(page, 'invoice-f12');
    await box.locator('.box-buttons button').first().click();
    await expect(box).toHaveCount(0);
    await byName(invoice, 'btnSaveBill').click();
    await expect(box.locator('.box-text')).toHaveText(refusal);
    await box.locator('.box-buttons button').first().click();
    await expect(box).toHaveCount(0);

    // Escape is the screen's Exit: the invoice closes and the front desk stays.
    await byName(invoice, 'xAmount').press('Escape');
    await expect(invoice).toHaveCount(0);
    await expect(desk).toHaveCount(1);
    expect(errors).toEqual([]);
  });
});
