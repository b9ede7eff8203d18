// Anything a session owns and finds by its type: forms, the core's main module, data modules.
#pragma once

namespace web {

class SessionObject {
 public:
  virtual ~SessionObject() = default;
};

}  // namespace web
