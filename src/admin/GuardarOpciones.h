#pragma once

#include "data/Bd.h"
#include "data/FilaRetenida.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace data
{
class EscrituraArchivo;
struct Sesion;
} // namespace data

namespace admin
{

// What "Aceptar" of the options window stores, read from its controls.

// Tab 1: the signed-in account's own preferences.
struct PreferenciasUsuario {
    QString mostrar; // the documents-to-show value
    bool exclusividad = false;
    bool confidencialidad = false;
    QString firma; // the signature picture's file; "" for none
    // The chosen picture's bytes as they were read and shown: what is stored.
    QByteArray firmaDatos;
    bool firmaCambiada = false;
    QString linea1; // as typed: blanks are stored as they are
    QString linea2;
    bool firmaEnPrescripciones = false;
};

// Tab 2: this program's options. Minutes are 0 when their box is unticked.
struct OpcionesAplicacion {
    bool actualizar = false;
    int actualizarCada = 0;
    bool infoBasica = false;
    QString formatoEdad; // the display text, untrimmed
    bool adjuntoAbrirAgregado = false;
    bool adjuntoModificar = false;
    bool adjuntoEliminar = false;
    bool mostrarContenido = false;
    bool guardarAuto = false;
    int guardarAutoCada = 0;
};

// Tab 3: the family's general options.
struct OpcionesGenerales {
    QString ubicacion; // trimmed
    QString linea1;    // trimmed; "" is stored as NULL
    QString linea2;
    QString linea3;
    QString encabezado;         // the header picture's file; "" for none
    QByteArray encabezadoDatos; // the chosen picture as it was read and shown
    bool encabezadoCambiado = false;
    int tipoDocId = 0;
    int estadoCivil = 0;
    int genero = 0;
    QString entidad; // "" is stored as NULL
    bool vinculacion = false;
};

namespace GuardarOpciones
{

// The update of the account's own row as it was read (data::cuentaSesion()):
// one gone or changed meanwhile is kSinRegistroActual, and nothing changes.
// `escrita` gets the row as now stored, for the session to hold once the
// transaction of `c` is committed.
bool usuario(data::Conexion &c, const PreferenciasUsuario &p, const data::FilaRetenida &cuenta,
             QSqlRecord *escrita, data::ErrorBd *error);
// The updates of the two one-row option tables: only the options that differ
// from `antes` (what the window was filled with) are written, so another
// workstation's change to any other survives; nothing when none differs, else
// exactly one row must change.
bool aplicacion(data::Conexion &c, const OpcionesAplicacion &antes, const OpcionesAplicacion &a,
                data::ErrorBd *error);
bool generales(data::Conexion &c, const OpcionesGenerales &antes, const OpcionesGenerales &g,
               data::ErrorBd *error);

// The signed-in state after a committed save; `escrita`, the account's row
// as `usuario()` left it.
void aplicarUsuario(data::Sesion &s, const PreferenciasUsuario &p, const QString &rutaFirma,
                    const QSqlRecord &escrita);
void aplicarAplicacion(data::Sesion &s, const OpcionesAplicacion &a);
// `carpetas` holds the recomputed folders (see carpetasNuevas).
void aplicarGenerales(data::Sesion &s, const OpcionesGenerales &g, const data::Sesion &carpetas,
                      const QString &rutaEncabezado);

// The data folder and its subfolders the saved location gives, by the same
// rule as the sign-in (the main computer keeps its own folder); missing
// subfolders are created, folders that still do not exist come back "".
void carpetasNuevas(data::Sesion &destino, bool equipoPrincipal, const QString &ubicacion);

} // namespace GuardarOpciones

// A picture of the references folder replaced or removed by a save: the copy
// is written beside its place before the store changes and put in place only
// after the store committed; a removal happens after the commit too.
class ArchivoReferencia
{
public:
    ArchivoReferencia();
    ~ArchivoReferencia(); // an unconfirmed copy is discarded
    ArchivoReferencia(const ArchivoReferencia &) = delete;
    ArchivoReferencia &operator=(const ArchivoReferencia &) = delete;

    // Writes `datos` (a picture as it was read when chosen) beside
    // `destino`; empty `datos` prepare the removal of `destino`. False with
    // `error` set when the copy cannot be written.
    bool preparar(const QString &destino, const QByteArray &datos, data::ErrorBd *error);
    bool preparado() const { return !m_destino.isEmpty(); }
    // Puts the copy in place, or removes the file. False with `error` set.
    bool confirmar(data::ErrorBd *error);
    void cancelar();

private:
    QString m_destino;
    std::unique_ptr<data::EscrituraArchivo> m_copia;
};

} // namespace admin
