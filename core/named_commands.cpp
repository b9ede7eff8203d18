#include "core/named_commands.h"

#include "core/messages.h"
#include "core/service_openers.h"
#include "library/text_routines.h"

namespace core {
namespace {

std::vector<ProcListItemRec>& Commands() {
  static std::vector<ProcListItemRec> commands = [] {
    std::vector<ProcListItemRec> list;
    // The twelve commands of the program. Each runs the opener of its screen, which the screen's subsystem
    // registers at start (service_openers.h), so a command is defined once whoever builds the screen.
    for (const char* name :
         {"OpenGeneralSettings", "ListNormalClasses", "CompanyClaimForm", "CashBook", "CashTransfer",
          "PrintRep436", "ListDetalLab", "ListDetalTechnical", "LoadTeethTransactions", "TeethList",
          "ListDiagnosisCode", "SendWaseelRequest"}) {
      list.push_back({name, [command = std::string(name)] { RunOpener(command); }});
    }
    return list;
  }();
  return commands;
}

}  // namespace

void RegisterProc(std::string_view Name, std::function<void()> Proc) {
  Commands().push_back({std::string(Name), std::move(Proc)});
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
