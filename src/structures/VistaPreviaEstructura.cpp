/*
 * Prints a structure still being designed by pouring its page into the clinical-document layout.
 * imprimirEstructura() describes the job and gives the print engine a callback,
 * llenarVistaPrevia(), which writes the heading, then one slot per page index, then empties the
 * closing block. Layout controls are looked up by band and name through control(), which reports a
 * miss, so an absent control costs only the step that needed it. The picture count is shared by
 * the field calls of one filling, because picture slots are numbered apart from fields.
 */
#include "structures/VistaPreviaEstructura.h"

#include "data/Errores.h"
#include "data/Sesion.h"
#include "engine/Disenos.h"
#include "structures/Campo.h"
#include "structures/PaginaDiseno.h"
#include "structures/TiposCampo.h"

#include <QFileInfo>

namespace structures
{

namespace
{

using engine::Control;

constexpr int kEncabezado = 1, kPie = 4, kDetalle = 3, kPieInforme = 5;

// Failures are reported with the routine's names and an empty detail.
Control *control(engine::Llenado &l, int banda, const QString &nombre)
{
    if (Control *c = l.informe().control(banda, nombre))
        return c;
    l.fallo(data::Errores::kFueraDeIntervalo,
            QStringLiteral("El subíndice está fuera del intervalo"));
    // Callers must test for null; the miss is already reported by then.
    return nullptr;
}

void caption(engine::Llenado &l, int banda, const QString &nombre, const QString &texto)
{
    if (Control *c = control(l, banda, nombre))
        c->caption = texto;
}

// Also turns the control visible, so call it only for what must print.
void colocar(Control *c, const QRect &r)
{
    c->left = r.x();
    c->top = r.y();
    c->width = r.width();
    c->height = r.height();
    c->visible = true;
}

// Tests single flags, right first: AlignRight | AlignVCenter gives Derecha, and flags with neither
// right nor centre, such as AlignJustify, give Izquierda.
engine::Alineacion alineacion(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return engine::Alineacion::Derecha;
    if (a & Qt::AlignHCenter)
        return engine::Alineacion::Centro;
    return engine::Alineacion::Izquierda;
}

// The kinds whose slot shows the value control's text and alignment: a
// yes/no shows its held value instead.
bool copiaTexto(const DescriptorCampo *k)
{
    return k && k->conCaja() && k->forma() != FormaValor::SiNo;
}

void encabezado(engine::Llenado &l, const QString &titulo)
{
    const data::Sesion &s = data::sesion();
    caption(l, kEncabezado, "Documento", titulo);
    if (Control *c = control(l, kEncabezado, "EncabezadoImagen")) {
        // An unreadable picture is reported and the design's stays.
        if (!c->cargarImagen(s.ZUVGLvInformesImagen)) {
            // Checked only after loading failed, to tell an unreadable file from an absent one.
            if (QFileInfo::exists(s.ZUVGLvInformesImagen))
                l.fallo(data::Errores::kImagenNoValida, QStringLiteral("Imagen no válida"));
            else
                l.fallo(data::Errores::kArchivoNoEncontrado,
                        QStringLiteral("No se encontró el archivo"));
        }
    }
    caption(l, kEncabezado, "EncabezadoLinea1", s.ZUVGLvInformesLinea1);
    caption(l, kEncabezado, "EncabezadoLinea2", s.ZUVGLvInformesLinea2);
    // Written empty rather than skipped, so that no caption of the layout itself stays in these
    // places.
    for (const char *n : {"Paciente", "NoHistoria", "TipoDocumento", "NoIdentidad",
                          "FechaNacimiento", "Edad", "Genero", "EstadoCivil", "Ocupacion", "Correo",
                          "Entidad", "Telefono", "TelefonoO", "TelefonoM"})
        caption(l, kEncabezado, QString::fromUtf8(n), QString());
    caption(l, kPie, "PieLinea1", s.ZUVGLvInformesLinea3);
}

void campo(engine::Llenado &l, const ControlCampo &c, int n, int &imagenes)
{
    // Must precede the lookups below, which build names from the index: 7 asks for Titulo7, Linea7
    // and Texto7.
    engine::asegurarRanura(l.informe(), n);
    const QString numero = QString::number(n);
    // The design page's title covers its whole field, so that a click
    // anywhere on the field selects it; on paper it keeps the title band.
    if (Control *t = control(l, kDetalle, "Titulo" + numero))
        engine::ponerTituloRanura(*t, c.tituloTexto, c.titulo);
    Control *linea = control(l, kDetalle, "Linea" + numero);
    if (linea && !c.marco.isEmpty()) {
        colocar(linea, c.marco);
        // Flattens the frame to a rule along its top edge; a separator gets the full height back
        // below.
        linea->height = 0;
    }
    // Null when the title names no known kind; such a field still places its text slot, with an
    // empty caption.
    const DescriptorCampo *k = c.leerTitulo().descriptor();
    if (k && k->lineaAlta()) {
        if (linea && !c.marco.isEmpty())
            linea->height = c.marco.height();
        return;
    }
    if (k && k->soloTitulo())
        return;
    Control *texto = control(l, kDetalle, "Texto" + numero);
    if (!texto)
        return;
    if (copiaTexto(k)) {
        texto->caption = c.valorTexto;
        texto->alineacion = alineacion(c.alineacion);
    } else if (k && k->forma() == FormaValor::SiNo) {
        texto->caption = c.valorTag;
    } else {
        texto->caption.clear();
    }
    if (k && k->forma() == FormaValor::Imagen) {
        // Counts picture fields in page order, even empty ones: pictures at indexes 2 and 9 take
        // Imagen1 and Imagen2.
        ++imagenes;
        // The layout has five picture slots; a sixth picture is reported.
        if (Control *img = control(l, kDetalle, "Imagen" + QString::number(imagenes))) {
            img->imagen = c.imagen;
            img->visible = !c.imagen.isNull();
        }
    }
    // A field without a value rectangle uses its whole frame.
    colocar(texto, c.valor.isEmpty() ? c.marco : c.valor);
}

} // namespace

bool llenarVistaPrevia(engine::Llenado &l, const PaginaDiseno &pagina,
                       const QString &inDocumentoTitulo)
{
    encabezado(l, inDocumentoTitulo);
    int imagenes = 0;
    // Only indexes that hold controls: a hidden field's number prints nothing.
    for (int n : pagina.indices())
        campo(l, pagina.campo(n), n, imagenes);
    for (const char *n : {"Fecha", "Usuario", "Firma_L1", "Firma_L2"})
        caption(l, kPieInforme, QString::fromUtf8(n), QString());
    if (Control *firma = control(l, kPieInforme, "Firma_Img"))
        firma->imagen = QImage();
    // True even after reported failures, which do not stop the filling.
    return true;
}

engine::ResultadoMarco imprimirEstructura(const PaginaDiseno &pagina, bool inPantalla,
                                          bool inEscogerImpresora, const QString &inDocumentoTitulo,
                                          QWidget *ventana)
{
    engine::Impresion i;
    i.reporte = engine::codigoDocumento;
    i.vistaPrevia = inPantalla;
    i.dialogo = inEscogerImpresora;
    i.modal = true;
    i.formulario = ventana;
    i.caption = "Clinara -  Documentos - " + inDocumentoTitulo;
    i.objeto = QStringLiteral("APLwDocumentosAdmin");
    i.rutina = QStringLiteral("proDocumento_Imprimir");
    // The callback holds references to the page and the title, so both must outlive its last call.
    return engine::imprimirInforme(
        i, [&](engine::Llenado &l) { return llenarVistaPrevia(l, pagina, inDocumentoTitulo); });
}

} // namespace structures
