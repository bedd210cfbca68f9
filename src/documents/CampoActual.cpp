/*
 * Turns a stored structure row into the record the field loaders read: measures go from
 * centimetres to twips, the other values are carried over, and the name, kind and required flag
 * are packed into the title's tag.
 */
#include "documents/CampoActual.h"

#include "structures/Campo.h"
#include "structures/EtiquetasCampo.h"
#include "ui/Twips.h"

namespace documents
{

float twipsDeCentimetros(float cm)
{
    return cm * float(ui::Twips::porCentimetro);
}

CampoActual campoActualDesde(const structures::CampoRegistro &r)
{
    CampoActual c;
    c.Campo = r.Campo;
    c.Titulo = r.Titulo;
    c.Objeto = r.Objeto;
    c.MLateral = twipsDeCentimetros(r.MLateral);
    c.MSuperior = twipsDeCentimetros(r.MSuperior);
    c.TAncho = twipsDeCentimetros(r.TAncho);
    c.TAlto = twipsDeCentimetros(r.TAlto);
    // Replaced on a copy, since the row is const and keeps its back-quotes.
    c.Formato = QString(r.Formato).replace('`', '\'');
    c.Tamano = r.Tamano;
    c.Datos = r.Datos;
    c.DatosPREDET = r.DatosPREDET;
    c.DatosCONFIG = r.DatosCONFIG;
    c.Requerido = r.Requerido;
    c.Activo = r.Activo;
    c.Tipo = r.Tipo;
    return c;
}

QString etiquetaTitulo(const CampoActual &c)
{
    return structures::TituloCampo{c.Campo, c.Objeto, c.Requerido}.texto();
}

} // namespace documents
