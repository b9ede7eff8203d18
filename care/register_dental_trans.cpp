#include "care/register_dental_trans.h"

#include "care/dental_trans/teeth_transactions.h"
#include "core/service_openers.h"

namespace care {

// The opener checks the "Open" right of "Dental_Trans" before it shows anything.
void RegisterDentalTransScreens() {
  core::Provide(core::LoadTeethTransactions, OpenTeethTransactions);
}

}  // namespace care
