// The column widths each user gives the grids of a form, kept in GridSettings by user, form name, grid name
// and column position, so the analysis screens open with the widths the user left them with.
#pragma once

namespace web {
class Form;
}

namespace care {

// Sets the widths stored for the session's user and this form. Rows of a grid the form does not have, or of
// a column position beyond its grid's columns, are ignored.
void RestoreGridSettings(web::Form& Form);
// Replaces the stored widths of the session's user and this form with those of every grid of the form, in
// one transaction (all of them or, on failure, the previous ones).
void SaveGridSettings(web::Form& Form);

}  // namespace care
