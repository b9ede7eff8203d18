#!/usr/bin/env python3
"""Reads the screens' message-holder items through named constants instead of bare numbers.

Each holder below gets one enum whose names say what its messages say; the script writes the enum (in the
screen's source, or in its header when other files read the same holder) and replaces the numbers where the
holder's items are added (Add, or the rows of a table of items) and read (GetItem, GetText, GetStrA, GetStrE).
The numbers themselves stay: they are the items' ids in the stored layout and in text files.

It can be run again at any time (after a rebase, say): what is already named is left alone. It refuses a name
that another file already uses, since unity builds put several sources in one unit.

Usage: scripts/name_message_items.py
"""

import os
import re
import subprocess
import sys

# One entry per holder: the enum's name, the file that declares it (a header when other files read the holder;
# then the class before which it goes), its items, and where they are read: file -> receiver pattern(s) (the
# expression before ".GetItem(" etc.) and the prefix the name takes there. "table" names the line that opens a
# table of {id, text, text} rows that the holder is filled from.
OWN = r"(?<![\w.>])(?:Fx|fx)"
HOLDERS = [
    dict(
        enum="CashTransferItem",
        file="accounts/cash_transfer/cash_transfer_forms.cpp",
        items={2: "kTransferBadAmount"},
        uses={"accounts/cash_transfer/cash_transfer_forms.cpp": [(OWN, "")]},
    ),
    dict(
        enum="DiagnosisCodeItem",
        file="accounts/eclaims/list_dignosis_codes.cpp",
        items={4: "kDiagnosisCodeIncomplete"},
        uses={"accounts/eclaims/list_dignosis_codes.cpp": [(OWN, "")]},
    ),
    dict(
        enum="ConnectionWizardItem",
        file="administration/select_new_connection_form.cpp",
        items={
            1: "kChooseServer",
            5: "kNoConnectionRight",
            24: "kNotSqliteFile",
            26: "kOnlyAdministratorConnects",
            28: "kDatabaseReady",
        },
        table="constexpr Item kMessages[] = {",
        uses={"administration/select_new_connection_form.cpp": [(r"\bDBDQLFx", "")]},
    ),
    dict(
        enum="SetupListItem",
        file="administration/setup_list_form.cpp",
        items={3: "kListNameRequired"},
        uses={"administration/setup_list_form.cpp": [(OWN, "")]},
    ),
    dict(
        enum="SearchPickerItem",
        file="core/kit/search_picker.h",
        before_class="TSearchPicker",
        items={85: "kPickerNoRecords"},
        adds="core/kit/search_picker.cpp",
        uses={
            "core/kit/search_picker.cpp": [(OWN, "")],
            "billing/pickers/select_service_item.cpp": [(OWN, "core::")],
            "billing/pickers/select_technical.cpp": [(OWN, "core::")],
        },
    ),
    dict(
        enum="FollowupTodayItem",
        file="care/follow_ups/followup_today.cpp",
        items={100: "kAskEndFollowUp", 101: "kNoFollowUpsToday"},
        uses={"care/follow_ups/followup_today.cpp": [(OWN, "")]},
    ),
    dict(
        enum="AnalysisScreenItem",
        file="care/laboratory/analysis_screen.cpp",
        items={26: "kAskDeleteAllAnalysisItems"},
        table="kAnalysisScreenMessages[] = {",
        uses={"care/laboratory/analysis_screen.cpp": [(OWN, "")]},
    ),
    dict(
        enum="AskForMoveItem",
        file="care/patient_list/ask_for_move.h",
        before_class="TAskForMove",
        items={1: "kMoveNoFileType", 2: "kMoveBadFileNumber", 3: "kMoveNoSuchFile"},
        adds="care/patient_list/ask_for_move.cpp",
        uses={
            "care/patient_list/ask_for_move.cpp": [(OWN, "")],
            "care/patient_list/cust_list.cpp": [(r"\bdialog\.Fx", "")],
        },
    ),
    dict(
        enum="CustFilterItem",
        file="care/patient_list/cust_filter.cpp",
        items={1: "kFilterNoFileType"},
        uses={"care/patient_list/cust_filter.cpp": [(OWN, "")]},
    ),
    dict(
        enum="CustListItem",
        file="care/patient_list/cust_list.cpp",
        items={1: "kNoFileTypes", 2: "kPatientInUse", 3: "kAskDeletePatient"},
        uses={"care/patient_list/cust_list.cpp": [(OWN, "")]},
    ),
    dict(
        enum="CustEditItem",
        file="care/patients/cust_edit.cpp",
        items={8: "kEditBadFileType"},
        uses={"care/patients/cust_edit.cpp": [(OWN, "")]},
    ),
    dict(
        enum="CustNewItem",
        file="care/patients/cust_new.cpp",
        items={5: "kNewBadFileType"},
        uses={"care/patients/cust_new.cpp": [(OWN, "")]},
    ),
    dict(
        enum="CompanyCustSelectItem",
        file="care/pickers/company_cust_select.cpp",
        items={8: "kSelectedMemberInUse", 9: "kAskCancelSelectedMember"},
        uses={"care/pickers/company_cust_select.cpp": [(OWN, "")]},
    ),
    dict(
        enum="AskForItem",
        file="core/ask_for_form.cpp",
        items={1: "kAskForRequired", 2: "kAskForBadNumber"},
        uses={"core/ask_for_form.cpp": [(OWN, "")]},
    ),
    dict(
        enum="MainFormItem",
        file="core/main_form.cpp",
        items={10: "kAskRecalculateLedgers", 11: "kLedgersRecalculated", 12: "kLedgersNotRecalculated"},
        uses={"core/main_form.cpp": [(OWN, "")]},
    ),
    dict(
        enum="CompanyCustAddItem",
        file="masterdata/class_members/company_cust_add.cpp",
        items={2: "kContractCardDuplicated", 3: "kAlreadyCompanyMember"},
        uses={"masterdata/class_members/company_cust_add.cpp": [(OWN, "")]},
    ),
    dict(
        enum="CompanyCustNewItem",
        file="masterdata/class_members/company_cust_new.cpp",
        items={
            1: "kMemberNeedsFullName",
            3: "kAskSaveSameName",
            4: "kNoBirthDate",
            7: "kMemberFileExists",
            9: "kMedicalCardDuplicated",
        },
        uses={"masterdata/class_members/company_cust_new.cpp": [(OWN, "")]},
    ),
    dict(
        enum="ContractClassCustItem",
        file="masterdata/class_members/contract_class_cust.cpp",
        items={8: "kClassMemberInUse", 9: "kAskCancelClassMember"},
        uses={"masterdata/class_members/contract_class_cust.cpp": [(OWN, "")]},
    ),
    dict(
        enum="CompanyClassesItem",
        file="masterdata/contract_classes/list_company_classes.h",
        before_class="TListCompanyClasses",
        items={
            3: "kClassIdExists",
            8: "kBadMasterDiscount",
            9: "kBadBearPercent",
            10: "kBadBearLimits",
            11: "kBadCoverage",
            12: "kBadBearAmount",
            13: "kClassInUse",
            14: "kContractEndedNoNewClass",
            15: "kAskOverrideGroupTerms",
        },
        adds="masterdata/contract_classes/list_company_classes_layout.cpp",
        table="static const Item items[] = {",
        uses={
            "masterdata/contract_classes/list_company_classes.cpp": [(r"\bFx", "")],
            "masterdata/contract_classes/list_company_classes_layout.cpp": [(OWN, "")],
            "masterdata/contract_classes/list_company_classes_terms.cpp": [(OWN, "")],
        },
    ),
    dict(
        enum="ServiceCostItem",
        file="masterdata/contract_classes/list_contract_service_cost.cpp",
        items={1: "kBadServiceCost"},
        uses={"masterdata/contract_classes/list_contract_service_cost.cpp": [(OWN, "")]},
    ),
    dict(
        enum="CompanyItem",
        file="masterdata/contracts/list_company.cpp",
        items={
            2: "kNeedContractDates",
            11: "kCompanyRecordInUse",
            17: "kBadContractDates",
            21: "kAskDeleteCompany",
            22: "kAskDeleteContract",
            23: "kAskEndContractToday",
            24: "kContractInUse",
            25: "kAskReplaceContractTerms",
            26: "kContractCopied",
            27: "kContractExtended",
        },
        uses={"masterdata/contracts/list_company.cpp": [(OWN, "")]},
    ),
    dict(
        enum="DoctorsItem",
        file="masterdata/doctors/list_doctors.cpp",
        items={
            3: "kBadClinic",
            4: "kNoDutyDay",
            5: "kDoctorIdInUse",
            6: "kAskDeleteAllDuty",
            7: "kAskCopyDutyToAllDays",
        },
        uses={"masterdata/doctors/list_doctors.cpp": [(r"\bFx", "")]},
    ),
    dict(
        enum="LabTestItemsItem",
        file="masterdata/laboratory/labs_testsitems_details.cpp",
        items={
            1: "kNeedLabName",
            2: "kLabIdTaken",
            3: "kRecordInUse",
            4: "kNoLabDeleteRight",
            5: "kNoLabEditRight",
            6: "kNoLabAddRight",
            7: "kNeedTestName",
            8: "kTestIdTaken",
            9: "kBadTestPrice",
            10: "kNeedItemName",
            11: "kItemIdTaken",
            12: "kBadTestId",
            15: "kRecordUsedByOthers",
            16: "kItemNameTaken",
            17: "kTestHasItems",
            18: "kTestIdUsedElsewhere",
            19: "kTestTypeFixedByItems",
            20: "kAskDeleteAllLabItems",
        },
        table="constexpr FxItem kFx[] = {",
        uses={"masterdata/laboratory/labs_testsitems_details.cpp": [(OWN, "")]},
    ),
    dict(
        enum="ProcGroupItem",
        file="masterdata/services/list_proc_a.cpp",
        items={5: "kProcGroupInUse"},
        uses={"masterdata/services/list_proc_a.cpp": [(r"\bFx", "")]},
    ),
    dict(
        enum="ProcItem",
        file="masterdata/services/list_proc_b.cpp",
        items={1: "kNoProcGroups", 4: "kServiceNotSaved", 5: "kNeedServiceCost", 7: "kServiceIdInUse"},
        uses={"masterdata/services/list_proc_b.cpp": [(OWN, "")]},
    ),
    dict(
        enum="TechnicalItem",
        file="masterdata/technicians/list_technical.cpp",
        items={7: "kTechnicalIdInUse"},
        uses={"masterdata/technicians/list_technical.cpp": [(OWN, "")]},
    ),
]

CALL = r"(?P<head>(?P<recv>%s)\s*(?:\.|->)\s*(?P<fn>GetItem|GetText|GetStrA|GetStrE|Add)\s*\(\s*)(?P<n>\d+)\b"


def enum_text(h):
    names = ", ".join("%s = %d" % (name, n) for n, name in sorted(h["items"].items()))
    return "enum %s { %s };" % (h["enum"], names)


def insert_enum(src, h):
    if re.search(r"\benum %s\b" % h["enum"], src):
        return src
    text = enum_text(h)
    if "before_class" in h:
        m = re.search(r"^class %s\b[^;]*$" % h["before_class"], src, re.M)
        if not m:
            raise SystemExit("%s: no class %s" % (h["file"], h["before_class"]))
        comment = "// The items of the screen's message holder (Fx), by what they say.\n"
        return src[: m.start()] + comment + text + "\n\n" + src[m.start() :]
    m = re.search(r"^namespace \w+ \{\n", src, re.M)
    if not m:
        raise SystemExit("%s: no namespace to put %s in" % (h["file"], h["enum"]))
    block = (
        "\nnamespace {\n// The items of the screen's message holder, by what they say.\n%s\n}  // namespace\n"
        % text
    )
    return src[: m.end()] + block + src[m.end() :]


def name_calls(src, pattern, items, prefix, rename_adds):
    def repl(m):
        n = int(m.group("n"))
        if n not in items or (m.group("fn") == "Add" and not rename_adds):
            return m.group(0)
        return m.group("head") + prefix + items[n]

    return re.sub(CALL % pattern, repl, src)


def name_table(src, anchor, items):
    start = src.find(anchor)
    if start < 0:
        return src
    end = src.find("\n};", start)
    body = src[start:end]
    body = re.sub(
        r"(?m)^(\s*\{)(\d+)(\s*,)",
        lambda m: m.group(1) + items.get(int(m.group(2)), m.group(2)) + m.group(3),
        body,
    )
    return src[:start] + body + src[end:]


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def main():
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    touched = set()
    for h in HOLDERS:
        files = {h["file"]: None, h.get("adds", h["file"]): None}
        files.update({f: None for f in h["uses"]})
        for path in files:
            src = read(path)
            out = src
            if path == h["file"]:
                out = insert_enum(out, h)
            adds_here = path == h.get("adds", h["file"])
            for pattern, prefix in h["uses"].get(path, []):
                # A holder added to twice in one file (two forms each with its own) keeps its Add numbers.
                twice = {n for n in h["items"] if len(re.findall(r"\bAdd\s*\(\s*%d\s*," % n, out)) > 1}
                items = {n: name for n, name in h["items"].items() if n not in twice}
                out = name_calls(out, pattern, items, prefix, adds_here)
                out = name_calls(out, pattern, h["items"], prefix, False)
            if adds_here and "table" in h:
                out = name_table(out, h["table"], h["items"])
            if out != src:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(out)
                touched.add(path)
    # Names must be unique in the tree: a unity build may join any two sources of a library.
    clash = False
    for h in HOLDERS:
        for name in h["items"].values():
            hits = subprocess.run(
                ["git", "grep", "-lw", name, "--", "*.cpp", "*.h"], capture_output=True, text=True
            ).stdout.split()
            own = {h["file"], h.get("adds", h["file"])} | set(h["uses"])
            others = [f for f in hits if f not in own]
            if others:
                print("%s (%s) is also used in %s" % (name, h["enum"], ", ".join(others)))
                clash = True
    if touched:
        subprocess.run(["clang-format", "-i"] + sorted(touched), check=True)
    print("named the items in %d files" % len(touched))
    return 1 if clash else 0


if __name__ == "__main__":
    sys.exit(main())
