#pragma once

class QWidget;

namespace core
{

// The signed-in account is no longer stored as the session holds it: deleted,
// renamed, or renamed and its name given to another account. Said once over
// `ventana`, which the caller then closes; once it is deleted (as the
// launcher deletes the windows it shows), the session ends as the sign-in
// ends the road of an account gone: the windows still open over the main
// window go, the patient form asks its own question until its changes are
// stored or dropped, the record-entry windows keep what was typed as pending
// copies (nothing more is stored under the account's name), the main window
// goes without another question, and the sign-in shows the accounts as they
// now stand.
void terminarSesionCuentaAusente(QWidget *ventana);

} // namespace core
