// The users road on the real server, on a fresh database: the first administrator creates a group and a
// user with a few rights, logs off; the user logs in and meets only what was granted; then three wrong
// passwords close the login form and the server refuses even the right one afterwards. A last pass shows
// the groups and users tree in Arabic. Screenshots of the tree, the group details and the user details
// with its rights grid go to artifacts/.
//
// The login throttle counts failures per client address across the whole run (every test comes from
// 127.0.0.1): this file spends three, all on the new user's account.
const { test, expect } = require('@playwright/test');

const shot = (page, name) => page.screenshot({ path: `artifacts/users-road-${name}.png`, fullPage: true });
const { byName, dialog, messageBox, admin, open, submitLogin } = require('../main_page');
// A group or user of the tree, whose caption is its id and name: "12:Nadia".
const treeItem = (page, name) =>
  byName(page, 'Tree').locator('.tree-item', { hasText: new RegExp(`\\d+:${name}(?!\\w)`) });

const group = 'Reception desk';
const user = {
  name: 'Nadia',
  password: 'desk-4471-pass'
};

// The sections every logged-in user sees, and the utilities that only the administrators see.
const userSections =
  ['btnc_Setupdata', 'btnc_Transactions', 'btn_Financials', 'btnc_Reports', 'btnc_Systemcontrol', 'UniImage1'];
const adminOnlySections = ['btnc_Utils'];
// What the user below sees in each section: the users screen she was granted and the screens that check no
// right; every other button of the panel is hidden.
const userPanels = [
  {
    button: 'btnc_Setupdata',
    panel: 'scr2',
    shown: [
      'btncUsers', 'btn_clinics', 'btn__doctors', 'btn_Master_Medical', 'btn_Detail_Medical', 'btn_Files_Categories',
      'btn_ListNational', 'btn_CinicalanalysisDetails', 'btn_Technicallist', 'x60ColorButton2', 'x60ColorButton6',
      'x60ColorButton1'
    ],
    hidden: [
      'btncOptions', 'btncLists', 'btn_PatientsFiles', 'btn_Creditscards', 'btn_ContractedCompanies',
      'btn_InsuranceCompanies', 'btn_TestItemType', 'btn_Normalclasses', 'x60ColorButton5'
    ],
  },
  {
    button: 'btnc_Transactions',
    panel: 'scr3',
    shown: ['btn_Followup_Today'],
    hidden: [
      'btn_FrontDesk', 'btn_AnalysisFrontDesk', 'btn_Reservations', 'btn_Remainingreceivables', 'btnPatHistory',
      'btnc_DoctorsFrontDesk', 'btnc_AnalysisFrontDesk', 'x60ColorButton4', 'btnc_Sender'
    ],
  },
  {
    button: 'btn_Financials',
    panel: 'Scf5',
    shown: ['btn_CompanyClaimForm'],
    hidden: [
      'btn_PatientCollecting', 'btn_PatientOutlay', 'btn_PatientAdjust', 'btn_Cashdeposit', 'btn_CashdRAW',
      'btn_Dailytransactions', 'btnCashBook', 'btnTransferVoucher', 'btnFinancialTrans'
    ],
  },
  {
    button: 'btnc_Systemcontrol',
    panel: 'scr4',
    shown: ['btncAbout', 'btncLang', 'btn_Recalculatecustomeledger'],
    hidden: []
  },
];

// The administration rights of the group and user forms, by their box names (the user's start with "x").
const adminRights = ['GGAdd', 'GGDelete', 'GAddUser', 'GDeleteUser', 'GEditPerm', 'GViewUserLog'];
// The group grants viewing the user log only; its new user starts with the same.
const groupRights = {
  GViewUserLog: true
};

// The screens the user may open (the grid's Operate column); every other right is cleared.
const granted = ['Groups & Users'];

async function logIn(page, account) {
  await byName(page, 'btnLogin').click();
  const form = await submitLogin(page, account.name, account.password);
  await expect(form).toHaveCount(0);
  await expect(byName(page, 'PF1')).toBeVisible();
}

async function logOff(page) {
  await byName(page, 'UniImage1').click();
  await expect(byName(page, 'btnLogin')).toBeVisible();
  await expect(byName(page, 'PF1')).toBeHidden();
}

// The message box shown now: its text checked, then closed with its button.
async function expectMessage(page, text) {
  const box = messageBox(page);
  await expect(box).toBeVisible();
  await expect(box.locator('.box-text')).toHaveText(text);
  await box.locator('.box-buttons button').first().click();
  await expect(box).toHaveCount(0);
}

async function openUsersScreen(page) {
  await byName(page, 'btnc_Setupdata').click();
  await byName(page, 'btncUsers').click();
  await expect(byName(page, 'Tree')).toBeVisible();
}

// The rights grid's row of a screen, by its English screen name.
const gridRow = (form, screen) => byName(form, 'G').locator('tbody tr').filter({
  has: form.page().locator('td', { hasText: new RegExp(`^${screen}$`) })
});

// Sets one Yes/No cell of the rights grid in place: the column index counts the screen name as 0.
async function setRight(form, screen, column, yes) {
  const row = gridRow(form, screen);
  const cell = row.locator('td').nth(column);
  // The row made current first: the server's answer to the selection redraws the rows.
  await cell.click();
  await expect(row).toHaveAttribute('aria-selected', 'true');
  await cell.dblclick();
  const select = cell.locator('select');
  await select.selectOption(yes ? '1' : '0');
  await select.press('Enter');
  await expect(cell).toHaveText(yes ? 'Yes' : 'No');
}

test.describe.serial('the users road', () => {
  // The user details window needs more than 800 pixels of height: in less, its docked panels shrink under
  // the rights grid's least height and the "all" boxes and the Save button are covered.
  test.use({ actionTimeout: 10_000 });

  test(
    'the administrator grants a few rights, the user meets only those, three failures end in refusal',
    async ({ page }) => {
      test.setTimeout(120_000);
      const errors = await open(page, 'en');

      await test.step('the first administrator sees every section, the utilities too', async () => {
        await logIn(page, admin);
        for (const name of [...userSections, ...adminOnlySections]) await expect(byName(page, name)).toBeVisible();
      });

      await test.step('the tree holds the administrators group and its administrator', async () => {
        await openUsersScreen(page);
        await expect(page.locator('.window', { has: byName(page, 'Tree') }).locator('.window-title'))
          .toHaveText('Groups & Users');
        await expect(treeItem(page, 'Administrators')).toBeVisible();
        await expect(treeItem(page, 'Admin')).toHaveCount(1);
      });

      await test.step('a new group with only the user log right', async () => {
        await treeItem(page, 'Administrators').click();
        await byName(page, 'btnAddGroup').click();
        const form = dialog(page);
        await expect(byName(form, 'xUser_name')).toBeVisible();
        // A new group starts with every right.
        for (const right of adminRights) await expect(byName(form, right).locator('input')).toBeChecked();
        await byName(form, 'xUser_name').fill(group);
        for (const right of adminRights) await byName(form, right).locator('input').setChecked(!!groupRights[right]);
        await shot(page, 'group-details-en');
        await byName(form, 'btnSave').click();
        await expect(form).toHaveCount(0);
        await expect(treeItem(page, group)).toBeVisible();
      });

      await test.step('a user of that group who may open the users screen and nothing else', async () => {
        await treeItem(page, group).click();
        await expect(byName(page, 'btnAddUser')).toBeVisible();
        await byName(page, 'btnAddUser').click();
        const form = dialog(page);
        await expect(byName(form, 'xUser_name')).toBeVisible();
        await expect(byName(form, 'lbgroupName')).toHaveText(group);
        // The new user starts with the group's administration rights and, on every screen, every right.
        for (const right of adminRights) {
          const box = byName(form, `x${right}`).locator('input');
          if (groupRights[right])
            await expect(box).toBeChecked();
          else
            await expect(box).not.toBeChecked();
        }
        await expect(gridRow(form, 'Groups & Users').locator('td').nth(1)).toHaveText('Yes');
        await byName(form, 'xUser_name').fill(user.name);
        await byName(form, 'xUser_pass').fill(user.password);
        await byName(form, 'xpass').fill(user.password);
        // Each "all" box sets its column: ticked and cleared, the column is all "No".
        for (const [all, column] of [['xOperateAll', 1], ['xAddAll', 2], ['xEditAll', 3], ['xDeleteAll', 4]]) {
          const box = byName(form, all).locator('input');
          await box.check();
          await box.uncheck();
          await expect(byName(form, 'G').locator('tbody tr').first().locator('td').nth(column)).toHaveText('No');
        }
        for (const screen of granted) await setRight(form, screen, 1, true);
        await expect(gridRow(form, 'Program options').locator('td').nth(1)).toHaveText('No');
        await shot(page, 'user-details-en');
        await byName(form, 'btnSave').click();
        await expect(form).toHaveCount(0);
        await expect(treeItem(page, user.name)).toBeVisible();
        await shot(page, 'tree-en');
      });

      await test.step('the saved user shows its rights again, the password boxes empty', async () => {
        await treeItem(page, user.name).click();
        await byName(page, 'btnEdit').click();
        const form = dialog(page);
        await expect(byName(form, 'xUser_name')).toHaveValue(user.name);
        await expect(byName(form, 'xUser_pass')).toHaveValue('');
        await expect(byName(form, 'xpass')).toHaveValue('');
        await expect(gridRow(form, 'Groups & Users').locator('td').nth(1)).toHaveText('Yes');
        await expect(gridRow(form, 'Program options').locator('td').nth(1)).toHaveText('No');
        await expect(gridRow(form, 'Groups & Users').locator('td').nth(2)).toHaveText('No');
        await byName(form, 'btnCancel').click();
        await expect(form).toHaveCount(0);
        await byName(page, 'btn_close').click();
        await expect(byName(page, 'Tree')).toHaveCount(0);
      });

      await test.step('log off', async () => logOff(page));

      await test.step('the user sees only the screen buttons she may open, and not the utilities', async () => {
        await logIn(page, user);
        await expect(byName(page, 'xLogedin')).toHaveText(`User logged in :${user.name}`);
        for (const name of userSections) await expect(byName(page, name)).toBeVisible();
        for (const name of adminOnlySections) await expect(byName(page, name)).toBeHidden();
        for (const section of userPanels) {
          await byName(page, section.button).click();
          const panel = byName(page, section.panel);
          await expect(panel).toBeVisible();
          for (const name of section.shown) await expect(byName(panel, name), name).toBeVisible();
          for (const name of section.hidden) await expect(byName(panel, name), name).toBeHidden();
          await expect(panel.locator('button[data-name]:visible')).toHaveCount(section.shown.length);
        }
        await shot(page, 'user-sections-en');
      });

      await test.step('the granted screen opens, its actions check the user\'s own rights', async () => {
        await openUsersScreen(page);
        await expect(treeItem(page, user.name)).toBeVisible();
        await treeItem(page, group).click();
        await byName(page, 'btnAddGroup').click();
        await expectMessage(page, "You don't have permission to do this task");
        // The user log right shows the history button on a user.
        await treeItem(page, user.name).click();
        await expect(byName(page, 'btnLog')).toBeVisible();
        await byName(page, 'btn_close').click();
        await expect(byName(page, 'Tree')).toHaveCount(0);
      });

      await test.step('log off', async () => logOff(page));

      await test.step('three wrong passwords close the login form', async () => {
        await byName(page, 'btnLogin').click();
        const form = dialog(page);
        for (let attempt = 1; attempt <= 3; ++attempt) {
          await submitLogin(page, user.name, `wrong-${attempt}`);
          await expectMessage(page, 'Incorrect user name or password.');
        }
        await expect(form).toHaveCount(0);
        await expect(byName(page, 'PF1')).toBeHidden();
        await expect(byName(page, 'xLogedin')).toHaveText('');
      });

      await test.step('the server then holds the account back for a while, even with its right password', async () => {
        await byName(page, 'btnLogin').click();
        const form = await submitLogin(page, user.name, user.password);
        await expectMessage(page, /^Too many failed attempts\. Please try again in \d+ seconds\.$/);
        await expect(byName(page, 'PF1')).toBeHidden();
        await byName(form, 'btnCancel').click();
        await expect(form).toHaveCount(0);
        await expect(byName(page, 'btnLogin')).toBeVisible();
      });

      expect(errors).toEqual([]);
    });

  test('the groups and users tree in Arabic', async ({ page }) => {
    const errors = await open(page, 'ar');
    await logIn(page, admin);
    await openUsersScreen(page);
    await expect(byName(page, 'btnAddGroup')).toContainText('إضافة مجموعة');
    await expect(treeItem(page, group)).toBeVisible();
    await treeItem(page, user.name).click();
    await expect(byName(page, 'btnLog')).toBeVisible();
    await shot(page, 'tree-ar');
    await byName(page, 'btn_close').click();
    await logOff(page);
    expect(errors).toEqual([]);
  });
});
