/*
 * Holds the guards the service screens put around their actions: post a pending row, get the
 * connection or stop, and report a failed step before ending the event. A refusal does not return
 * to its caller, so code after a guard needs no check of its own.
 */
#include "masterdata/services/service_form_steps.h"

#include <string>

#include "core/data_access.h"
#include "core/messages.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "library/tx11_ado_connection.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/silent_abort.h"

namespace masterdata {

void SavePendingRow(lib::Tx60ADODataSet& DataSet) {
  // A row that is only being browsed has nothing to post, so it is left alone.
  if (DataSet.State() == lib::DataSetState::Edit || DataSet.State() == lib::DataSetState::Insert)
    DataSet.Post();
}

lib::Tx11AdoConnection& RequireConnection(web::Form* Form) {
  lib::Tx11AdoConnection* conn = core::SessionConnection();
  if (!conn)
    core::ShowMsgAndAbort(
        core::LangText("لا يوجد اتصال بقاعدة البيانات.", "There is no database connection."), Form);
  return *conn;
}

void RefuseFailedStep(web::Form* Form, std::string_view ArabicWhat, std::string_view EnglishWhat,
                      const lib::Tx11AdoConnection& Conn) {
  // The message must be shown first, because Abort does not come back.
  core::ShowFailure(Form, Conn.LastError(), EnglishWhat,
                    web::Text{.en = std::string(EnglishWhat) + ".", .ar = std::string(ArabicWhat) + "."});
  web::Abort();
}

}  // namespace masterdata
