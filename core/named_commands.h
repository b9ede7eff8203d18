// Named commands: routines the main form runs by a name kept in a button's hint. Registered before the first
// session and only read afterwards; names compare without regard to letter case and the first match runs.
//
// A command is an opener of no arguments on the core's service storage (service_registry.h): the program's
// twelve are the core's services of those names, provided by whoever builds each screen.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/service_registry.h"

namespace core {

struct ProcListItemRec {
  std::string Proc_Name;
  std::function<void()> Proc_Ptr;
};

// Appends a command with the right it needs (as RegisterOpener takes it); no duplicate check. Only for
// start-up code that runs before the first session.
void RegisterProc(std::string_view Name, ServiceCheck Check, std::string_view Key,
                  std::function<void()> Proc);

// Every registration in order: the program's own commands first. Each routine runs the opener of its name.
const std::vector<ProcListItemRec>& NamedCommands();

// Runs the first command named Name once its right holds (a refusal shows what the right names); an unknown
// name shows "The specified procedure [" + Name + "] not
// registered." in the program's message box and returns (the event goes on).
void CallProc(std::string_view Name);

}  // namespace core
