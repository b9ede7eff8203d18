// The core's shared dialogs (calendar, value prompt, date range, Yes/No question, error box) on the core's
// demo page, in English and in Arabic. Screenshots of every dialog in both languages go to artifacts/.
const { test, expect } = require('@playwright/test');

const shot = (page, name) => page.screenshot({ path: `artifacts/core-${name}.png` });
const byName = (scope, name) => scope.locator(`[data-name="${name}"]`);
const dialog = (page) => page.locator('.window-layer.modal .window').last();

// Opens the page in the language asked for. The language is kept per client machine, so a test first
// switches it when the previous test left the other one.
async function open(page, lang) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto('/');
  await expect(page.locator('body.ready')).toBeVisible();
  await expect(byName(page, 'btnCalendar')).toBeVisible();
  const dir = lang === 'ar' ? 'rtl' : 'ltr';
  if ((await page.locator('html').getAttribute('dir')) !== dir) {
    await byName(page, lang === 'ar' ? 'btnArabic' : 'btnEnglish').click();
    await expect(page.locator('html')).toHaveAttribute('dir', dir);
    await expect(byName(page, 'btnCalendar')).toBeVisible();
  }
  return errors;
}

const two = (n) => String(n).padStart(2, '0');

// In the open calendar: one month on, day 15 picked, OK. Returns the date shown by the page afterwards.
async function pickNextMonthDay(page, lang, name) {
  const calendar = dialog(page);
  const month = Number(await byName(calendar, 'edtMonth').inputValue());
  const year = Number(await byName(calendar, 'edtYear').inputValue());
  const monthTitle = await byName(calendar, 'lblMonth').textContent();
  await byName(calendar, 'UniButton2').click();
  const next = month === 12 ? 1 : month + 1;
  const nextYear = month === 12 ? year + 1 : year;
  await expect(byName(calendar, 'edtMonth')).toHaveValue(String(next));
  await expect(byName(calendar, 'edtYear')).toHaveValue(String(nextYear));
  await expect(byName(calendar, 'lblMonth')).not.toHaveText(monthTitle);
  await calendar.locator('.btn-speed', { hasText: /^15$/}).click();
  await expect(byName(calendar, 'edtDay')).toHaveValue('15');
  // The picked day carries the ring picture.
  await expect(calendar.locator('.btn-speed', { hasText: /^15$/}).locator('img.glyph')).toHaveCount(1);
  await shot(page, `${name}-${lang}`);
  await byName(calendar, 'btnOk').click();
  await expect(calendar).toHaveCount(0);
  return `15/${two(next)}/${nextYear}`;
}

for (const lang of ['en', 'ar']) {
  const t = (en, ar) => (lang === 'ar' ? ar : en);

  test.describe(`in ${lang === 'ar' ? 'Arabic' : 'English'}`, () => {
    test('a Gregorian day picked in the next month reaches the page', async ({ page }) => {
      const errors = await open(page, lang);
      await byName(page, 'btnCalendar').click();
      const calendar = dialog(page);
      await expect(calendar.locator('.window-title')).toHaveText(t('Calendar', 'التقويم'));
      await expect(byName(calendar, 'G').locator('input').nth(0)).toBeChecked();
      // Weeks start on Saturday, at the start edge of the row in either direction.
      await expect(byName(calendar, 'LD1')).toHaveText(t('Sat.', 'السبت'));
      const first = await byName(calendar, 'LD1').boundingBox();
      const last = await byName(calendar, 'LD7').boundingBox();
      expect(lang === 'ar' ? first.x > last.x : first.x < last.x).toBe(true);
      const expected = await pickNextMonthDay(page, lang, 'calendar');
      await expect(byName(page, 'lblDate')).toHaveText(expected);
      expect(errors).toEqual([]);
    });

    test('a Hijri calendar moves by a Hijri month', async ({ page }) => {
      await open(page, lang);
      await byName(page, 'btnHijriCalendar').click();
      const calendar = dialog(page);
      await expect(byName(calendar, 'G').locator('input').nth(1)).toBeChecked();
      expect(Number(await byName(calendar, 'edtYear').inputValue())).toBeGreaterThan(1400);
      const expected = await pickNextMonthDay(page, lang, 'hijri');
      await expect(byName(page, 'lblDate')).toHaveText(`${expected} H`);
    });

    test('a date range: the start picked in its calendar, then accepted', async ({ page }) => {
      await open(page, lang);
      await byName(page, 'btnRange').click();
      const range = dialog(page);
      await expect(range.locator('.window-title')).toHaveText(t('Date range', 'الفترة'));
      const today = await byName(range, 'xDateTo').inputValue();
      await shot(page, `range-${lang}`);
      await byName(range, 'btnDateFrom').click();
      await expect(page.locator('.window-layer.modal .window')).toHaveCount(2);
      const calendar = dialog(page);
      await calendar.locator('.btn-speed', { hasText: /^1$/}).click();
      await byName(calendar, 'btnOk').click();
      await expect(page.locator('.window-layer.modal .window')).toHaveCount(1);
      const from = await byName(range, 'xDateFrom').inputValue();
      // Day 1 of the month shown, in the session's order of date parts.
      expect(from).toMatch(lang === 'ar' ? /^\d{4}\/\d{2}\/01$/ : /^01\/\d{2}\/\d{4}$/);
      await byName(range, 'btnOk').click();
      await expect(range).toHaveCount(0);
      const dmy = (text) => (lang === 'ar' ? text.split('/').reverse().join('/') : text);
      await expect(byName(page, 'lblRange')).toHaveText(`${dmy(from)} - ${dmy(today)}`);
    });

    test('a value prompt refuses a number outside its bounds, then takes one inside', async ({ page }) => {
      await open(page, lang);
      await byName(page, 'btnValue').click();
      const prompt = dialog(page);
      const value = byName(prompt, 'F1');
      await expect(value).toHaveValue('10');
      await value.fill('250');
      await shot(page, `prompt-${lang}`);
      await byName(prompt, 'btnOk').click();
      const box = page.locator('.box');
      await expect(box).toBeVisible();
      await shot(page, `prompt-refused-${lang}`);
      await page.keyboard.press('Enter');
      await expect(box).toHaveCount(0);
      await expect(prompt).toHaveCount(1);
      await value.fill('25');
      await byName(prompt, 'btnOk').click();
      await expect(prompt).toHaveCount(0);
      await expect(byName(page, 'lblValue')).toHaveText('25%');
    });

    test('a Yes/No question answered Yes and then No', async ({ page }) => {
      await open(page, lang);
      const box = page.locator('.box');
      await byName(page, 'btnYesNo').click();
      await expect(box.locator('.box-text')).toHaveText(t('This visit will be deleted', 'سيتم حذف هذه الزيارة'));
      await expect(box).toHaveAttribute('dir', t('ltr', 'rtl'));
      // Deleting is not the default: Enter would say No.
      await expect(box.locator('button.btn-primary')).toHaveText(t('No', 'لا'));
      await shot(page, `yes-no-${lang}`);
      await box.getByRole('button', { name: t('Yes', 'نعم'), exact: true }).click();
      await expect(box).toHaveCount(0);
      await expect(byName(page, 'lblAnswer')).toHaveText(t('Deleted', 'تم الحذف'));

      await byName(page, 'btnYesNo').click();
      await box.getByRole('button', { name: t('No', 'لا'), exact: true }).click();
      await expect(box).toHaveCount(0);
      await expect(byName(page, 'lblAnswer')).toHaveText(t('Kept', 'لم يحذف'));
    });

    test('an error box in the session language', async ({ page }) => {
      await open(page, lang);
      await byName(page, 'btnError').click();
      const box = page.locator('.box');
      await expect(box.locator('.box-text')).toHaveText(t('The visit cannot be saved', 'لا يمكن حفظ الزيارة'));
      await shot(page, `error-${lang}`);
      await page.keyboard.press('Enter');
      await expect(box).toHaveCount(0);
      await shot(page, `page-${lang}`);
    });
  });
}
