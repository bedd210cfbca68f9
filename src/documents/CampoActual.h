#pragma once

#include "structures/TipoCampo.h"

#include <QString>

namespace structures
{
struct CampoRegistro;
}

namespace documents
{

// A rectangle in twips on the page.
struct RectTwips {
    double Lateral = 0;
    double Superior = 0;
    double Ancho = 0;
    double Alto = 0;
    double abajo() const { return Superior + Alto; }
    bool operator==(const RectTwips &o) const
    {
        return Lateral == o.Lateral && Superior == o.Superior && Ancho == o.Ancho && Alto == o.Alto;
    }
};

// `ZUVDOCvCampoActual`: the field row handed to the kind loaders, sizes in
// twips. Both page builders fill it, one row at a time.
struct CampoActual {
    QString Campo;
    QString Titulo;
    structures::ObjetoCampo Objeto; // kind code after the old-row conversion
    float MLateral = 0;
    float MSuperior = 0;
    float TAncho = 0;
    float TAlto = 0;
    QString Formato; // back-quotes already read as single quotes
    QString Tamano;  // `Tamaño`
    QString Datos;
    QString DatosPREDET;
    QString DatosCONFIG;
    bool Requerido = false;
    bool Activo = false;
    QString Tipo;
};

// Centimetres to twips, in single precision as the stored sizes were always
// multiplied.
float twipsDeCentimetros(float cm);

// The loaders' record from a structure row read by the structure model
// (`Datos` already split and old rows converted there).
CampoActual campoActualDesde(const structures::CampoRegistro &r);

// The field title tag: "<Campo>¶<Objeto>¶SR" or "...¶NR".
QString etiquetaTitulo(const CampoActual &c);

} // namespace documents
