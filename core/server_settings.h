// The web server's settings in Sorvaldinet.ini, section [Server]: where it listens, the proxy in front of it,
// this process's route behind that proxy, and how many connections and sessions it holds.
#pragma once

#include <string>

#include "core/program_start.h"
#include "platform/web/http_server.h"
#include "platform/web/web_config.h"

namespace core {

// The server's options from iniFile:
//   [Port] HTTP        the port (ReadHttpPort);
//   [Server] Listen    the address it listens on: every interface (0.0.0.0) when missing, as before the key
//                      existed; 127.0.0.1 behind a proxy on the same machine, so that browsers reach the
//                      server only through the proxy and its limits;
//   [Server] TrustedProxies, Route   the proxy's addresses and this process's name in the proxy's map;
//   [Server] MaxConnections          open connections in all (every open page holds one); missing or 0:
//                                    what the process's open-file limit allows (web::DescriptorCapacity).
// Throws BadServerSetting for a value that is no address or no number.
web::HttpServer::Options ReadServerOptions(const std::string& iniFile);

// [Server] MaxSessions into config: sessions in all; missing or 0: what the open-file limit allows.
void ReadSessionLimits(const std::string& iniFile, web::WebConfig& config);

}  // namespace core
