// The web layer's client against its demo forms, in English and in Arabic. Screenshots of both
// languages go to artifacts/ for people to look at.
const { test, expect } = require('@playwright/test');
const { readsLeftToRight } = require('../text_order');

const shot = (page, name) => page.screenshot({ path: `artifacts/${name}.png` });

async function open(page) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto('/');
  await expect(page.locator('body.ready')).toBeVisible();
  await expect(page.locator('[data-name="lblStatus"]')).toHaveText(/Ready|جاهز/);
  return errors;
}

async function toArabic(page) {
  await page.locator('[data-name="btnLanguage"]').click();
  await expect(page.locator('html')).toHaveAttribute('dir', 'rtl');
}

const status = (page) => page.locator('[data-name="lblStatus"]');

test('fields, a value picked from a dialog and a saved form in English', async ({ page }) => {
  const errors = await open(page);
  await expect(page.locator('h1.panel-title')).toHaveText('Patient file');
  await expect(page.locator('html')).toHaveAttribute('dir', 'ltr');

  const name = page.locator('[data-name="edtName"]');
  await name.fill('Layla Hassan');
  // Enter moves on to the next field.
  await name.press('Enter');
  await expect(page.locator('[data-name="edtPhone"]')).toBeFocused();
  // Key filters: letters never reach a digits-only field.
  await page.keyboard.type('05x12');
  await expect(page.locator('[data-name="edtPhone"]')).toHaveValue('0512');
  await page.locator('[data-name="edtAge"]').fill('34');
  await page.locator('[data-name="edtDate"]').fill('17/12/2026');
  await page.locator('[data-name="rgGender"] input').nth(1).check();
  await page.locator('[data-name="cbCity"]').selectOption({ label: 'Jeddah' });

  // Pick a value in a modal dialog; its callback fills the field.
  await page.locator('[data-name="btnPickClinic"]').click();
  const dialog = page.locator('.window-layer.modal .window');
  await expect(dialog.locator('.window-title')).toHaveText('Choose a clinic');
  await dialog.locator('tbody tr').nth(2).click();
  await expect(dialog.locator('tbody tr').nth(2)).toHaveClass(/current/);
  await shot(page, 'dialog-en');
  await dialog.locator('[data-name="btnOk"]').click();
  await expect(dialog).toHaveCount(0);
  await expect(status(page)).toHaveText('Clinic: Radiology');
  await expect(page.locator('[data-name="lkClinic"] option:checked')).toHaveText('Radiology');

  // A run-time check box.
  await page.locator('[data-name="btn_Add_db"]').click();
  await expect(page.locator('[data-name="pnlOptions"] .check')).toHaveCount(1);

  await page.locator('[data-name="btn_Save_db"]').click();
  await expect(status(page)).toHaveText('Saved Layla Hassan');
  await shot(page, 'main-en');
  expect(errors).toEqual([]);
});

test('a Yes/No box answered in the browser, Escape cancelling and No keeping the record', async ({ page }) => {
  await open(page);
  await page.locator('.tab', { hasText: 'Patients' }).click();
  const grid = page.locator('[data-name="GPatients"]');
  await expect(grid.locator('tbody tr')).toHaveCount(25);
  await grid.locator('tbody tr').nth(3).click();
  await expect(page.locator('[data-name="lblPatientName"]')).toHaveText('Sara Nabil 4');

  // Paging happens on the server.
  await grid.locator('.pager-next').click();
  await expect(grid.locator('.pager-info')).toHaveText('26–50 / 120');
  await grid.locator('.pager-prev').click();

  await page.locator('[data-name="btn_Del_db"]').click();
  const box = page.locator('.box');
  await expect(box.locator('.box-text')).toHaveText('This record will be deleted');
  // The safe answer is the default: Enter would say No.
  await expect(box.locator('button.btn-primary')).toHaveText('No');
  await shot(page, 'box-en');
  await page.keyboard.press('Escape');
  await expect(box).toHaveCount(0);
  await expect(grid.locator('.pager-info')).toHaveText('1–25 / 120');

  await page.locator('[data-name="btn_Del_db"]').click();
  await box.getByRole('button', { name: 'Yes' }).click();
  await expect(status(page)).toHaveText('Deleted 1004');
  await expect(grid.locator('.pager-info')).toHaveText('1–25 / 119');

  // Keyboard in the grid: arrows move the server's cursor, Enter reaches the handler.
  await grid.locator('.grid-scroll').focus();
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await expect(status(page)).toHaveText(/^Opened 10\d\d$/);

  // The context menu, built from data.
  await grid.locator('tbody tr').nth(1).click({ button: 'right' });
  await page.locator('.menu-item', { hasText: 'History' }).click();
  await expect(status(page)).toHaveText(/^Menu: history for /);
  await shot(page, 'list-en');
});

test('the same forms in Arabic, mirrored right to left', async ({ page }) => {
  await open(page);
  await toArabic(page);
  await expect(page.locator('h1.panel-title')).toHaveText('ملف المريض');
  await expect(page.locator('[data-name="lbl_edtName"]')).toHaveText('الاسم');
  // Mirrored by the browser: the first field's caption sits to the right of its input.
  const caption = await page.locator('[data-name="lbl_edtName"]').boundingBox();
  const input = await page.locator('[data-name="edtName"]').boundingBox();
  expect(caption.x).toBeGreaterThan(input.x);
  await page.locator('[data-name="edtName"]').fill('ليلى حسن');
  await page.locator('[data-name="edtAmount"]').fill('1500.50');
  await page.locator('[data-name="edtDate"]').fill('01/01/2027');
  await shot(page, 'main-ar');

  // A question in the middle of the save: Yes runs the save again to its end.
  await page.locator('[data-name="btn_Save_db"]').click();
  const box = page.locator('.box');
  await expect(box.locator('.box-text')).toHaveText('المبلغ كبير. هل تريد الحفظ؟');
  await expect(box).toHaveAttribute('dir', 'rtl');
  await shot(page, 'box-ar');
  await box.getByRole('button', { name: 'نعم' }).click();
  await expect(status(page)).toHaveText('تم حفظ ليلى حسن');

  await page.locator('[data-name="btnPickClinic"]').click();
  const dialog = page.locator('.window-layer.modal .window');
  await expect(dialog.locator('.window-title')).toHaveText('اختر العيادة');
  await dialog.locator('tbody tr').first().dblclick();
  await expect(status(page)).toHaveText('العيادة: الأسنان');

  await page.locator('.tab', { hasText: 'المرضى' }).click();
  await expect(page.locator('[data-name="GPatients"] th').first()).toContainText('الملف');
  await shot(page, 'list-ar');
  await page.locator('.tab', { hasText: 'المجموعات' }).click();
  await page.locator('.tree-item', { hasText: 'ليلى' }).click();
  await expect(page.locator('[data-name="lblTreeChoice"]')).toHaveText('ليلى');
  await shot(page, 'tree-ar');
});

test('numbers keep their left-to-right order inside Arabic text', async ({ page }) => {
  const errors = await open(page);
  await toArabic(page);
  // A telephone number among Arabic words reads left to right; the Arabic still reads right to left.
  const name = page.locator('[data-name="edtName"]');
  await name.fill('ليلى 055 123 4567');
  await page.locator('[data-name="btn_Save_db"]').click();
  await expect(status(page)).toHaveText('تم حفظ ليلى 055 123 4567');
  expect(await readsLeftToRight(status(page), '055', '123')).toBe(true);
  expect(await readsLeftToRight(status(page), '123', '4567')).toBe(true);
  expect(await readsLeftToRight(status(page), '4567', 'تم')).toBe(true);
  expect(errors).toEqual([]);
});

test('a dialog refuses OK without a choice and Escape cancels it', async ({ page }) => {
  await open(page);
  await page.locator('[data-name="btnPickClinic"]').click();
  const dialog = page.locator('.window-layer.modal .window');
  await dialog.locator('[data-name="btnOk"]').click();
  const box = page.locator('.box');
  await expect(box.locator('.box-text')).toHaveText('Please choose a clinic first.');
  await page.keyboard.press('Enter');
  await expect(box).toHaveCount(0);
  await expect(dialog).toHaveCount(1);
  await page.keyboard.press('Escape');
  await expect(dialog).toHaveCount(0);
});

test('log off ends the session and the page reloads into a new one', async ({ page, context }) => {
  await open(page);
  const before = (await context.cookies()).find((c) => c.name === 'sid');
  expect(before.httpOnly).toBe(true);
  expect(before.sameSite).toBe('Strict');
  await page.locator('[data-name="edtName"]').fill('Omar');
  await page.locator('[data-name="btnRestart"]').click();
  await expect(page.locator('[data-name="edtName"]')).toHaveValue('');
  await expect(page.locator('body.ready')).toBeVisible();
  const after = (await context.cookies()).find((c) => c.name === 'sid');
  expect(after.value).not.toBe(before.value);
});

test('a document shown in a frame is served only to its own session', async ({ page, browser, baseURL }) => {
  await open(page);
  await page.locator('.tab', { hasText: 'Documents' }).click();
  await page.locator('[data-name="btnShowDoc"]').click();
  const frame = page.locator('[data-name="frmDoc"]');
  await expect(frame).toHaveAttribute('src', /^\/files\/R-/);
  const src = await frame.getAttribute('src');
  expect((await page.request.get(src)).status()).toBe(200);
  const other = await browser.newContext();
  const stranger = await other.newPage();
  await stranger.goto('/');
  expect((await stranger.request.get(`${baseURL}${src}`)).status()).toBe(404);
  await other.close();
});

test('while the server cannot be reached the page says so and retries the same event', async ({ page }) => {
  await open(page);
  let refused = 0;
  await page.route('**/api/event', (route) => {
    if (refused++ < 2) return route.abort('connectionrefused');
    return route.continue();
  });
  await page.locator('[data-name="btn_Add_db"]').click();
  await expect(page.locator('#connection')).toBeVisible();
  await expect(page.locator('.connection-title')).toHaveText('Connection Error');
  await expect(page.locator('.connection-text')).toHaveText('Retrying...');
  await expect(page.locator('#connection')).toBeHidden();
  await expect(status(page)).toHaveText('Option added');
  // One click, one check box: the retried request ran once.
  await expect(page.locator('[data-name="pnlOptions"] .check')).toHaveCount(1);
});

test('a value the server does not take stays in its field, marked, with the reason', async ({ page }) => {
  await open(page);
  const date = page.locator('[data-name="edtDate"]');
  await date.fill('31/02/2026');
  await page.locator('[data-name="btn_Save_db"]').click();
  await expect(page.locator('.toast')).toContainText('Please correct it');
  await expect(date).toHaveValue('31/02/2026');
  await expect(date).toHaveAttribute('aria-invalid', 'true');
  await expect(date).toBeFocused();
  await date.fill('28/02/2026');
  await page.locator('[data-name="edtName"]').fill('Sara');
  await page.locator('[data-name="btn_Save_db"]').click();
  await expect(status(page)).toHaveText('Saved Sara');
  await expect(date).not.toHaveAttribute('aria-invalid', 'true');
  await shot(page, 'refused-en');
});

test('a picture uploaded from the browser is stored under a server-chosen name', async ({ page }) => {
  await open(page);
  await page.locator('.tab', { hasText: 'Documents' }).click();
  const image = page.locator('[data-name="imgPhoto"]');
  await expect(image.locator('img')).toHaveAttribute('src', '/imgs/logo.svg');
  // The smallest PNG: one transparent pixel.
  const png = Buffer.from(
    'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=', 'base64');
  await image.locator('input[type=file]')
    .setInputFiles({ name: '../../etc/passwd.png', mimeType: 'image/png', buffer: png });
  await expect(image.locator('img')).toHaveAttribute('src', /^\/files\/upload-\d+-[0-9a-f]+\.png$/);
  const src = await image.locator('img').getAttribute('src');
  expect((await page.request.get(src)).status()).toBe(200);
});

test(
  'a database file sent through an upload control, refused when its content is of another kind', async ({ page }) => {
    await open(page);
    await page.locator('.tab', { hasText: 'Documents' }).click();
    const upload = page.locator('[data-name="fuDatabase"]');
    await expect(upload.locator('.upload-name')).toHaveText('Please Select a File');
    const sqlite = Buffer.concat([Buffer.from('SQLite format 3\0'), Buffer.alloc(84)]);
    await upload.locator('input[type=file]')
      .setInputFiles({ name: 'clinic.sqlite', mimeType: 'application/octet-stream', buffer: sqlite });
    await expect(status(page)).toHaveText('Received clinic.sqlite');
    await upload.locator('input[type=file]')
      .setInputFiles(
        { name: 'clinic.sqlite', mimeType: 'application/octet-stream', buffer: Buffer.from('MZ not a database') });
    await expect(page.locator('.toast')).toBeVisible();
    await shot(page, 'documents-en');
  });

test('a panel added to the shown form at run time appears in place', async ({ page }) => {
  await open(page);
  await page.locator('[data-name="edtName"]').fill('kept');
  await page.locator('[data-name="btnNotice"]').click();
  await expect(page.locator('[data-name="lblNotice"]')).toHaveText('The clinic closes early today.');
  // The rest of the form is still there and still holds what was typed.
  await expect(page.locator('[data-name="edtName"]')).toHaveValue('kept');
  await page.locator('[data-name="btn_Save_db"]').click();
  await expect(status(page)).toHaveText('Saved kept');
});

test('a value prompt: bounds checked by its handler, Enter answering it', async ({ page }) => {
  await open(page);
  await toArabic(page);
  await page.locator('[data-name="btnDiscount"]').click();
  const dialog = page.locator('.window-layer.modal .window');
  const value = dialog.locator('[data-name="F1"]');
  await expect(value).toBeFocused();
  await value.fill('150');
  await shot(page, 'prompt-ar');
  await value.press('Enter');  // the last field: Enter presses the default button
  const box = page.locator('.box');
  await expect(box.locator('.box-text')).toHaveText('الرقم غير صحيح. من فضلك أدخل رقما بين 1 و 100.');
  await page.keyboard.press('Enter');
  await expect(box).toHaveCount(0);
  await expect(value).toBeFocused();
  await value.fill('15');
  await value.press('Enter');
  await expect(dialog).toHaveCount(0);
  await expect(status(page)).toHaveText('الخصم 15%');
});

test('keys the form binds press their buttons wherever the focus is, in both languages', async ({ page }) => {
  const errors = await open(page);
  const name = page.locator('[data-name="edtName"]');
  await name.fill('Omar Said');
  // F12 from inside a field saves, with the typed value.
  await name.press('F12');
  await expect(status(page)).toHaveText('Saved Omar Said');

  // Ctrl+Delete from the grid is the form's Delete, not the grid's own key report.
  await page.locator('.tab', { hasText: 'Patients' }).click();
  const grid = page.locator('[data-name="GPatients"]');
  await grid.locator('tbody tr').nth(0).click();
  await grid.locator('.grid-scroll').focus();
  await page.keyboard.press('Control+Delete');
  const box = page.locator('.box');
  await expect(box.locator('.box-text')).toHaveText('This record will be deleted');
  await box.getByRole('button', { name: 'Yes' }).click();
  await expect(status(page)).toHaveText('Deleted 1001');

  // F8 opens the discount dialog in Arabic too; the dialog's Escape is its own.
  await toArabic(page);
  await page.keyboard.press('F8');
  const dialog = page.locator('.window-layer.modal .window');
  await expect(dialog).toHaveCount(1);
  await shot(page, 'keys-ar');
  await page.keyboard.press('Escape');
  await expect(dialog).toHaveCount(0);
  expect(errors).toEqual([]);
});
