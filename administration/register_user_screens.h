// How the users-and-login screens plug into the core at program start: the login form behind the main
// form's login button, the groups-and-users tree and the About box behind their openers. Call once at
// start, before the first session (beside RegisterAdministration).
#pragma once

namespace admin {

void RegisterUserScreens();

}  // namespace admin
