/*
 * Keeps one process-wide list of command names with their routines and runs an entry by name. A
 * routine holds only its name and goes through RunOpener when called, so the list and the opener
 * storage are joined by name alone. RegisterProc puts the opener in storage before it appends the
 * list entry that will look for it.
 */
#include "core/named_commands.h"

#include "core/messages.h"
#include "core/service_openers.h"
#include "library/text_routines.h"

namespace core {
namespace {

ProcListItemRec Command(std::string_view name) {
  // The routine captures its own string, since the view passed in may end before the command runs.
  return {std::string(name), [name = std::string(name)] { RunOpener(name); }};
}

std::vector<ProcListItemRec>& Commands() {
  // Built inside the first call, so the program's own commands precede whatever RegisterProc
  // appends, even if RegisterProc makes that call.
  static std::vector<ProcListItemRec> commands = [] {
    std::vector<ProcListItemRec> list;
    for (const auto* service :
         {&OpenGeneralSettings.Info(), &ListNormalClasses.Info(), &CompanyClaimForm.Info(), &CashBook.Info(),
          &CashTransfer.Info(), &PrintRep436.Info(), &ListDetalLab.Info(), &ListDetalTechnical.Info(),
          &LoadTeethTransactions.Info(), &TeethList.Info(), &ListDiagnosisCode.Info(),
          &SendWaseelRequest.Info()}) {
      list.push_back(Command(service->Name));
    }
    return list;
  }();
  return commands;
}

}  // namespace

void RegisterProc(std::string_view Name, ServiceCheck Check, std::string_view Key,
                  std::function<void()> Proc) {
  // A name already stored keeps its routine, as the first of two commands of one name is the one that runs.
  if (!IsOpenerRegistered(Name)) RegisterOpener(Name, Check, Key, std::move(Proc));
  Commands().push_back(Command(Name));
}

const std::vector<ProcListItemRec>& NamedCommands() {
  return Commands();
}

void CallProc(std::string_view Name) {
  for (const auto& command : Commands()) {
    if (lib::SameText(command.Proc_Name, Name)) {
      command.Proc_Ptr();
      return;
    }
  }
  ShowMsg(nullptr, "The specified procedure [" + std::string(Name) + "] not registered.");
}

}  // namespace core
