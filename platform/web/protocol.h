// The version of the event protocol between the server and the browser client (PROTOCOL.md).
#pragma once

namespace web {

inline constexpr int kProtocolVersion = 1;

}  // namespace web
