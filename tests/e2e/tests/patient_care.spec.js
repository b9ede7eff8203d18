// Patient files on the real server, on a fresh database, as a receptionist meets them: the patients list
// opens on the first file type, "New file" opens the patient's details, a patient saved with both names is
// filed under the next number and selected in the list. In an Arabic session the details are mirrored and a
// patient without a last name is refused in Arabic, with nothing saved. Screenshots go to artifacts/.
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
});
