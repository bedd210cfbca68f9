#pragma once

#include "data/Bd.h"
#include "data/FilaRetenida.h"

#include <QString>
#include <QVector>

namespace core
{

// The account list and the sign-in check of the sign-in window, without the
// window: every query binds its values, passwords verify against the stored
// Argon2id hash.
namespace InicioSesion
{

inline constexpr const char *kColumnaAcceso = "AccesoKX"; // this program's access column
inline constexpr const char *kAdministrador = "Administrador";

// Sign-in modes of the window.
enum Modo { Normal = 0, Administrador = 1, Confiado = 2 };

struct Cuenta {
    QString nombre;
    bool activo = true; // `Activo` NULL counts as active
};

struct ListaCuentas {
    bool ok = false;
    QVector<Cuenta> cuentas;          // in the store's order of Nombre, never "Administrador"
    bool administradorExiste = false; // the built-in account has access
    QString sql;                      // the statement, the detail of a failure report
    data::ErrorBd error;
};

// Accounts whose access column is TRUE, ordered by Nombre.
ListaCuentas listarCuentas(const QString &cadena);

enum class Estado {
    SinCuenta,       // no such row, or one without access to this program: no attempt counted
    SinAcceso,       // automatic sign-in of an account without access to this program
    Diferente,       // the password does not match: one attempt counted
    Correcta,        // signed in
    FijarContrasena, // inactive account that never had a password: it must set one now
    Error            // the query failed
};

struct Comprobacion {
    Estado estado = Estado::Error;
    QString nombre; // `Nombre` as stored
    // The account checked, as it was read (data::filaCuenta()) and with its
    // access to this program: what the forced password change writes and the
    // working-data loader loads, never whatever carries its name by then,
    // nor the account once its access is taken away.
    data::FilaRetenida cuenta{QStringLiteral("Usuarios")};
    // Correcta for an inactive account: its password was given to it by the
    // users window, and it must choose its own before it goes on.
    bool renovar = false;
    data::ErrorBd error;
};

// The check of `funIniciarSesion` without its messages and loading road.
// Administrator mode checks the "Administrador" row; every other mode checks
// the named account's own password (the trusted mode never trusts a name).
// An inactive account matches its own name only while `Contraseña` is NULL;
// a NULL password matches nothing else. A legacy clear password that matches
// is replaced by its hash, except on a backup copy, which is never written.
Comprobacion comprobar(const QString &cadena, int modo, bool automatico, const QString &nombre,
                       const QString &contrasena);

struct Frase {
    bool ok = false;         // the query ran
    bool encontrada = false; // the account exists
    QString texto;           // `Frase`, "" when NULL
    QString sql;
    data::ErrorBd error;
};
Frase leerFrase(const QString &cadena, const QString &nombre);

} // namespace InicioSesion
} // namespace core
