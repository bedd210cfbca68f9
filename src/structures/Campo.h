#pragma once

#include "data/DatosCampo.h"
#include "structures/TipoCampo.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlRecord;

namespace structures
{

// One row of `EstructuraDocumentos`.
struct EstructuraFila {
    QString Documento;
    QString Titulo;
    bool Activo = false;
};

// One field: a row of `EstructuraDocumentosD` as read (`ZUVADMvCampoRegistro`)
// and a row of the fields grid. Positions and sizes in centimetres.
struct CampoRegistro {
    int objINDX = 0; // control index on the design page; the row number after a load
    QString Campo;
    QString Titulo;
    ObjetoCampo Objeto; // kind code (or an old row's display name before conversion)
    QString Tamano;     // `Tamaño`, the grid's `DatosTamaño`
    QString Formato;
    QString Datos; // stored field data as read, whole
    QString DatosPREDET;
    QString DatosCONFIG;
    bool Requerido = false;
    bool Activo = false;
    float MLateral = 0;
    float MSuperior = 0;
    float TAncho = 0;
    float TAlto = 0;
    QString Tipo; // data kind of old rows

    bool operator==(const CampoRegistro &o) const;
    bool operator!=(const CampoRegistro &o) const { return !(*this == o); }
};

// The width of the page that shows a structure's fields, in twips.
inline constexpr int kAnchoPagina = 11355;

// Stored field data `Datos` (data/DatosCampo.h).
using data::DatosCampo::DatosLeidos;
using data::DatosCampo::escribirDatos;
using data::DatosCampo::kMarcaDatos;
using data::DatosCampo::kSeparador;
using data::DatosCampo::leerDatos;

// Converts a row written by earlier versions (display name in `Objeto`, data
// kind in `Tipo`, bare `Datos`) to its kind code, moving the whole `Datos` to
// the default or the configuration; `DatosPREDET`/`DatosCONFIG` must hold what
// leerDatos() gave. A size "Predefinido" reads as empty and a `Tipo`
// "Separador" becomes "[DISEÑO]"; a row already holding a kind code keeps it.
void subDocumentoOBJ_TipoCodigo(CampoRegistro &r);

// Centimetres as this program and its earlier builds wrote them into the store
// and a structure file (core::leerNumeroGuardado): "," and "." are both read
// as the decimal mark, whatever the process locale ("1.500" is one and a half
// centimetres). What a person types into a geometry input is a number a
// person wrote, read as such (PanelCampoCFG).
double centimetros(const QString &texto, bool *ok = nullptr);
// A stored position or size read so; NULL reads as 1.0 cm. False for a text
// that is no number.
bool leerCentimetros(const QVariant &valor, float *cm);
// The value rounded to a tenth with the decimal comma: "2,5", "2", "0,8".
QString escribirCentimetros(double cm);
// A field's name, title, kind, its four measures in centimetres, format and
// size: the values an exported field line and a stored field row share, in
// that order.
QStringList valoresComunes(const CampoRegistro &r);

// Reads one `EstructuraDocumentosD` row into `r` (texts NULL as empty,
// `Requerido` false for NULL or "0", the `Datos` split, the old-row
// conversion). False, with the reason in `motivo`, for a row that cannot be
// read: a NULL `Activo`, a marked `Datos` with fewer than three parts, a
// position that is no number.
bool leerCampo(const QSqlRecord &fila, CampoRegistro *r, QString *motivo = nullptr);

} // namespace structures
