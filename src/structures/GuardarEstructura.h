#pragma once

#include "data/Bd.h"
#include "data/FilaRetenida.h"
#include "structures/Campo.h"

#include <QString>
#include <QVector>

namespace structures
{

// The header of the structure being saved: internal name and title trimmed,
// the state as a flag.
struct EncabezadoEstructura {
    QString Documento;
    QString Titulo;
    bool Activo = true;
};

// Why a structure is refused (by a save, an import or an export) before
// anything is written: what it concerns, named by the title the user sees
// ("el campo 'Peso en kg' (cpo3)", "el documento 'Consulta' (Consulta1)"),
// and what is wrong with it ("queda fuera de la página: ..."). Empty
// `motivo` means nothing is refused.
struct RechazoGuardado {
    QString sujeto; // empty when the refusal is of the file, not of the structure
    QString motivo;
    bool hay() const { return !motivo.isEmpty(); }
    // "<sujeto> <motivo>"
    QString texto() const;
    // "¡Upps lo siento!, no se puede guardar el documento: <sujeto> <motivo>"
    QString mensaje() const;
};

// "'Peso en kg' (cpo3)": a title, with the internal name when it differs;
// "sin título (cpo3)" when there is none. On one line, whatever they hold.
QString tituloYNombre(const QString &titulo, const QString &nombre);
// "el campo 'Peso en kg' (cpo3)": a field by its title, with its internal name.
QString nombrarCampo(const QString &titulo, const QString &campo);
QString nombrarCampo(const CampoRegistro &r);
// "el documento 'Consulta' (Consulta1)": the structure by its title.
QString nombrarDocumento(const QString &titulo, const QString &documento);
RechazoGuardado rechazoCampo(const CampoRegistro &r, const QString &motivo);
RechazoGuardado rechazoDocumento(const EncabezadoEstructura &e, const QString &motivo);
// A field whose name another field of the structure has, in any letter case.
RechazoGuardado rechazoNombreRepetido(const CampoRegistro &r);

// The most fields a structure holds (the row position was counted in a byte).
inline constexpr int kMaximoCampos = 254;

// Internal names that belong to the program's own tables.
bool nombreDocumentoReservado(const QString &nombre);
// 1..`largo` ASCII letters or digits, starting with a letter.
bool nombreSimpleValido(const QString &nombre, int largo);

// Why no entry could store the default of `r` as it is, said of the field:
// a short text's longer than its size, a number's (read as a person wrote it
// and made whole as typing makes it) outside its size word's range (the data
// table's column). Empty when it fits or the field has no size.
QString predeterminadoNoCabe(const CampoRegistro &r);

// Checks that need no store. A first save (`nueva`) checks the internal
// name, every field's name, kind and size; every save refuses more than
// kMaximoCampos fields, a default or configuration holding the separator, a
// default that does not fit its field (predeterminadoNoCabe) and a structure
// whose field rows were not all read (`incompleta`).
RechazoGuardado revisarEstructura(const EncabezadoEstructura &e,
                                  const QVector<CampoRegistro> &campos, bool nueva,
                                  bool incompleta);

// The values of one `EstructuraDocumentosD` row in the order of the insert.
QVariantList valoresCampo(const QString &documento, int orden, const CampoRegistro &r);

struct ResultadoGuardado {
    bool ok = false;
    RechazoGuardado rechazo; // refused before writing
    data::ErrorBd error;     // the store failed; nothing of this save stays
};

// Writes the structure in one transaction: the header (inserted for a new
// structure, updated otherwise), the removal of its field rows, one row per
// field in grid order and, for a new structure, its data table. Before
// writing it refuses, ignoring letter case, an internal name that a structure
// or table of the store already has (new structure) and a title that another
// structure has, and one whose entries could not be filled (RevisionLlenado.h).
// Any failure rolls everything back. A stored structure is written over only
// while it is the one read, its internal name with `tituloLeido`: one
// deleted, retitled or replaced meanwhile is kSinRegistroActual, and nothing
// is written.
ResultadoGuardado guardarEstructura(const QString &cadena, const EncabezadoEstructura &e,
                                    const QVector<CampoRegistro> &campos, bool nueva,
                                    const QString &tituloLeido = QString());
// A stored structure as a window read it.
data::FilaRetenida filaEstructura(const QString &documento, const QString &tituloLeido);

// Another structure holding `valor` in `columna` ("Titulo" or "Documento"),
// ignoring letter case and leaving out the one stored as `excluir` (when not
// empty). `encontrado` is its internal name, "" when there is none.
struct Repetido {
    bool ok = false;
    QString encontrado;
    data::ErrorBd error;
};
Repetido buscarRepetido(const QString &cadena, const QString &columna, const QString &valor,
                        const QString &excluir);

} // namespace structures
