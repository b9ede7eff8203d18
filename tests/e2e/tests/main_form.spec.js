// The real server's main page, in English and in Arabic: before login, the login form, the section bar and
// its panels after login, a screen not built yet, the language switch and log off. The server starts on a
// fresh database, whose first administrator is "Admin" with the documented first password. Screenshots of
// the main page before and after login and of the login form, in both languages, go to artifacts/.
const { test, expect } = require('@playwright/test');

const shot = (page, name) => page.screenshot({ path: `artifacts/main-form-${name}.png`, fullPage: true });
const { byName, dialog, messageBox, admin, open, submitLogin } = require('../main_page');


// The five panels of the section bar: the section button that opens each and the screen buttons it holds,
// in their order. The reports section opens the report catalogue instead of a panel.
const sections = [
  {
    button: 'btnc_Setupdata',
    panel: 'scr2',
    screens: [
      'btncOptions',
      'btncUsers',
      'btncLists',
      'btn_clinics',
      'btn__doctors',
      'btn_Master_Medical',
      'btn_Detail_Medical',
      'btn_Files_Categories',
      'btn_Creditscards',
      'btn_ListNational',
      'btn_ContractedCompanies',
      'btn_InsuranceCompanies',
      'btn_PatientsFiles',
      'btn_TestItemType',
      'btn_CinicalanalysisDetails',
      'btn_Normalclasses',
      'btn_Technicallist',
      'x60ColorButton2',
      'x60ColorButton5',
      'x60ColorButton6',
      'x60ColorButton1'
    ],
  },
  {
    button: 'btnc_Transactions',
    panel: 'scr3',
    screens: [
      'btn_FrontDesk', 'btn_AnalysisFrontDesk', 'btn_Reservations', 'btn_Followup_Today', 'btn_Remainingreceivables',
      'btnPatHistory', 'btnc_DoctorsFrontDesk', 'btnc_AnalysisFrontDesk', 'x60ColorButton4', 'btnc_Sender'
    ],
  },
  {
    button: 'btn_Financials',
    panel: 'Scf5',
    screens: [
      'btn_PatientCollecting', 'btn_PatientOutlay', 'btn_PatientAdjust', 'btn_Cashdeposit', 'btn_CashdRAW',
      'btn_Dailytransactions', 'btnCashBook', 'btnTransferVoucher', 'btnFinancialTrans', 'btn_CompanyClaimForm'
    ],
  },
  { button: 'btnc_Systemcontrol', panel: 'scr4', screens: ['btncAbout', 'btncLang', 'btn_Recalculatecustomeledger'] },
  { button: 'btnc_Utils', panel: 'scr5', screens: ['BtnFixAranic', 'btn_RepairDB', 'btn_ConnectionWizard'] },
];
const sectionButtons = [...sections.map((s) => s.button), 'btnc_Reports', 'UniImage1'];

async function logIn(page) {
  await byName(page, 'btnLogin').click();
  const form = await submitLogin(page, admin.name, admin.password);
  await expect(form).toHaveCount(0);
  await expect(byName(page, 'PF1')).toBeVisible();
}

// The message box shown now: its text checked, then closed with its button.
async function expectMessage(page, text) {
  const box = messageBox(page);
  await expect(box).toBeVisible();
  await expect(box.locator('.box-text')).toHaveText(text);
  await box.locator('.box-buttons button').first().click();
  await expect(box).toHaveCount(0);
}

async function expectBeforeLogin(page, t) {
  await expect(byName(page, 'xappName')).toHaveText(t('Sorvaldi  Management System', 'نظام حسابات المرضى والعيادات'));
  await expect(byName(page, 'btnLogin')).toContainText(t('Log in', 'دخول'));
  // The language button names the other language, in that language.
  await expect(byName(page, 'UniSpeedButton1')).toContainText(t('عربى', 'English'));
  await expect(byName(page, 'lblWelcome')).toBeVisible();
  await expect(byName(page, 'PF1')).toBeHidden();
  for (const name of sectionButtons) await expect(byName(page, name)).toBeHidden();
  await expect(byName(page, 'xLogedin')).toHaveText('');
}

for (const lang of ['en', 'ar']) {
  const t = (en, ar) => (lang === 'ar' ? ar : en);

  test.describe(`in ${lang === 'ar' ? 'Arabic' : 'English'}`, () => {
    test('the page before login has the header, the login and language buttons and no sections', async ({ page }) => {
      const errors = await open(page, lang);
      await expect(page.locator('html')).toHaveAttribute('dir', t('ltr', 'rtl'));
      await expectBeforeLogin(page, t);
      await shot(page, `before-login-${lang}`);
      expect(errors).toEqual([]);
    });

    test('the login form refuses a wrong password with its message, then takes the right one', async ({ page }) => {
      const errors = await open(page, lang);
      await byName(page, 'btnLogin').click();
      const form = dialog(page);
      await expect(byName(form, 'XUserName'), 'the login form opens').toBeVisible();
      await expect(form.locator('.window-title')).toHaveText(t('User login', 'دخول المستخدم'));
      await expect(byName(form, 'XPassword')).toHaveAttribute('type', 'password');
      await shot(page, `login-${lang}`);

      await submitLogin(page, admin.name, 'not-the-password');
      await expectMessage(page, t('Incorrect user name or password.', 'اسم المستخدم  أو كلمة المرور غير صحيحة.'));
      await expect(form).toBeVisible();
      // The typed password never stays on the form.
      await expect(byName(form, 'XPassword')).toHaveValue('');
      await expect(byName(page, 'PF1')).toBeHidden();

      await byName(form, 'XPassword').fill(admin.password);
      await byName(form, 'btnOk').click();
      await expect(form).toHaveCount(0);
      await expect(byName(page, 'xLogedin')).toHaveText(t('User logged in :Admin', 'تم دخول المستخدم :Admin'));
      await expect(byName(page, 'btnLogin')).toBeHidden();
      await expect(byName(page, 'lblWelcome')).toBeHidden();
      expect(errors).toEqual([]);
    });

    test('an empty password is refused before any check', async ({ page }) => {
      await open(page, lang);
      await byName(page, 'btnLogin').click();
      const form = await submitLogin(page, admin.name, '');
      await expectMessage(page, t('Invalid Password', 'كلمة السر غير صحيحة'));
      await expect(form).toBeVisible();
      await byName(form, 'btnCancel').click();
      await expect(form).toHaveCount(0);
      await expect(byName(page, 'PF1')).toBeHidden();
    });

    test('after login every section opens its panel of screen buttons', async ({ page }) => {
      const errors = await open(page, lang);
      await logIn(page);
      for (const name of sectionButtons) await expect(byName(page, name)).toBeVisible();
      await shot(page, `after-login-${lang}`);
      for (const section of sections) {
        await byName(page, section.button).click();
        const panel = byName(page, section.panel);
        await expect(panel).toBeVisible();
        // One panel at a time.
        for (const other of sections) {
          if (other !== section) await expect(byName(page, other.panel)).toBeHidden();
        }
        await expect(panel.locator('button[data-name]')).toHaveCount(section.screens.length);
        for (const name of section.screens) await expect(byName(panel, name)).toBeVisible();
      }
      await byName(page, 'btnc_Setupdata').click();
      await shot(page, `setup-panel-${lang}`);
      expect(errors).toEqual([]);
    });

    test('the doctors\' and the laboratory\'s lists open from the Transactions section', async ({ page }) => {
      await open(page, lang);
      await logIn(page);
      // Screen buttons in their panel, which closes before the screen's opener runs.
      const screens = [
        { button: 'btnc_DoctorsFrontDesk', en: 'Doctor Waiting List', ar: 'قائمة الانتظار الطبيب' },
        {
          button: 'btnc_AnalysisFrontDesk',
          en: 'Waiting list (Analysis - X-Ray - Ultrasound )',
          ar: 'قائمة الانتظار ( تحاليل - اشعة سينية - رنين مغناطيسى )'
        },
      ];
      for (const screen of screens) {
        await byName(page, 'btnc_Transactions').click();
        await byName(page, screen.button).click();
        await expect(byName(page, 'scr3')).toBeHidden();
        const window =
          page.locator('.window', { has: page.locator('.window-title', { hasText: t(screen.en, screen.ar) }) });
        await expect(window).toHaveCount(1);
        await byName(window, 'btnClose').click();
        await expect(window).toHaveCount(0);
        await expect(byName(page, 'PF1')).toBeVisible();
      }
    });

    test(
      'the language switch asks a logged-in user first, then restarts the session in the other language',
      async ({ page }) => {
        await open(page, lang);
        await logIn(page);
        // No keeps the user logged in, with the screens opened.
        await byName(page, 'btnc_Transactions').click();
        await byName(page, 'btn_FrontDesk').click();
        const desk = page.locator('.window', { has: byName(page, 'btnNormalPat') });
        await expect(desk).toHaveCount(1);
        await byName(page, 'btnc_Systemcontrol').click();
        await byName(page, 'btncLang').click();
        const box = messageBox(page);
        await expect(box.locator('.box-text')).toContainText(t('Change the language?', 'هل تريد تغيير اللغة؟'));
        await box.locator('.box-buttons button[data-result="7"]').click();
        await expect(box).toHaveCount(0);
        await expect(desk).toHaveCount(1);
        await expect(byName(page, 'PF1')).toBeVisible();
        await expect(page.locator('html')).toHaveAttribute('dir', t('ltr', 'rtl'));
        // Yes switches.
        await byName(page, 'btnc_Systemcontrol').click();
        await byName(page, 'btncLang').click();
        await box.locator('.box-buttons button[data-result="6"]').click();
        // A new session: the page before login, in the other language.
        await expect(page.locator('html')).toHaveAttribute('dir', t('rtl', 'ltr'));
        await expectBeforeLogin(page, (en, ar) => (lang === 'ar' ? en : ar));
        // And back with the header's button.
        await byName(page, 'UniSpeedButton1').click();
        await expect(page.locator('html')).toHaveAttribute('dir', t('ltr', 'rtl'));
        await expectBeforeLogin(page, t);
      });

    test('log off returns to the page before login', async ({ page }) => {
      await open(page, lang);
      await logIn(page);
      await byName(page, 'UniImage1').click();
      await expect(page.locator('html')).toHaveAttribute('dir', t('ltr', 'rtl'));
      await expectBeforeLogin(page, t);
      // Logged off for good: the page loaded again starts before login too.
      await page.reload();
      await expect(page.locator('body.ready')).toBeVisible();
      await expectBeforeLogin(page, t);
    });
  });
}
