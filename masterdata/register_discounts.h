// Registers the openers of the cash discount classes with the core (start-up, before the first session).
#pragma once

namespace masterdata {

// "ListNormalClasses": the class list, which the main form's "Normal classes" button calls by name.
void RegisterDiscountScreens();

}  // namespace masterdata
