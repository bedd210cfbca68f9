/*
 * Prints an entry's pictures on sheets, making one run of the engine's print frame for each sheet.
 * imprimirHojasImagenes chooses the picture numbers a sheet takes and its caption, then hands
 * llenarHoja to the frame as the fill step. llenarHoja first moves the layout's slots to where
 * lugarImagen puts them, then sets pictures and names into as many slots as there are numbers.
 * Picture, slot and sheet numbers count from 1, while the picture vector counts from 0.
 */
#include "printing/HojasImagenes.h"

#include "data/Sesion.h"
#include "engine/Disenos.h"
#include "ui/Mensajes.h"

#include <algorithm>

namespace printing
{

namespace
{

// Section numbers of the image layout. Controls are looked up by section and name together, so
// these must follow the design.
constexpr int kCabeceraImagenes = 2, kDetalleImagenes = 3, kPieImagenes = 4,
              kPieInformeImagenes = 5;
constexpr int kImagenInexistente = 9;

const char *const kPausa = "Ésta es la [PAUSA] entre hojas. Haga clic en [ACEPTAR] para "
                           "continuar con la siguiente";

// The number of columns and the size of one picture in twips. The gaps are not included,
// lugarImagen adds them.
struct Arreglo {
    int columnas;
    int ancho;
    int alto;
};

// Leaves `a` untouched for any count but 1, 2, 4 and 9, so the result must be checked before `a`
// is read.
bool arreglo(int porHoja, Arreglo *a)
{
    switch (porHoja) {
    case 1:
        // One picture a sheet, its name and the report footer fit on one page
        // of Letter as of A4: a taller picture sent the footer to a page of
        // its own.
        *a = {1, 11200, 10400};
        return true;
    case 2:
        *a = {1, 11200, 4950};
        return true;
    case 4:
        *a = {2, 5400, 4950};
        return true;
    // Three columns end at 200 + 3 * 3333 + 2 * 200 = 10599 twips, within the 11400 that the
    // single column reaches.
    case 9:
        *a = {3, 3333, 2700};
        return true;
    default:
        return false;
    }
}

// Slot n shows the picture numbered numeros[n - 1]. The vector may be shorter than the sheet, as
// on a last sheet that is not full.
void llenarHoja(engine::Llenado &l, const PedidoHojasImagenes &p, const QVector<int> &numeros)
{
    const data::Sesion &s = data::sesion();
    // Without a picture path the design's own header picture control is left as it stands.
    if (!s.ZUVGLvInformesImagen.isEmpty())
        l.ponerImagen(kCabeceraImagenes, "EncabezadoImagen", s.ZUVGLvInformesImagen);
    l.ponerCaption(kCabeceraImagenes, "EncabezadoLinea1", s.ZUVGLvInformesLinea1);
    l.ponerCaption(kCabeceraImagenes, "EncabezadoLinea2", s.ZUVGLvInformesLinea2);
    l.ponerCaption(kCabeceraImagenes, "Documento", p.documento);
    l.ponerCaption(kCabeceraImagenes, "Paciente", p.paciente);
    l.ponerCaption(kCabeceraImagenes, "NoHistoria", p.noHistoria);
    l.ponerCaption(kPieImagenes, "PieLinea1", s.ZUVGLvInformesLinea3);

    for (int n = 1; n <= 9; ++n) {
        const QRect r = lugarImagen(p.porHoja, n);
        // The first null rectangle ends the placing: with 4 to a sheet that is n = 5, with an
        // arrangement not provided for it is already n = 1 and no slot moves.
        if (r.isNull())
            break;
        engine::Control *imagen = l.control(kDetalleImagenes, QStringLiteral("Image%1").arg(n));
        engine::Control *titulo = l.control(kDetalleImagenes, QStringLiteral("Titulo%1").arg(n));
        if (imagen) {
            imagen->left = r.left();
            imagen->top = r.top();
            imagen->width = r.width();
            imagen->height = r.height();
        }
        if (titulo) {
            titulo->left = r.left();
            // QRect::bottom() is top + height - 1, so the added 1 puts the name exactly under the
            // picture.
            titulo->top = r.bottom() + 1;
            titulo->width = r.width();
        }
    }
    for (int n = 1; n <= numeros.size(); ++n) {
        const int i = numeros.at(n - 1);
        // A wrong number leaves its own slot unfilled and the loop goes on, so the pictures after
        // it keep their places.
        if (i < 1 || i > p.imagenes.size()) {
            l.fallo(kImagenInexistente, QStringLiteral("El subíndice está fuera del intervalo"),
                    QStringLiteral("Imagen %1").arg(i));
            continue;
        }
        const ImagenHoja &h = p.imagenes.at(i - 1);
        if (engine::Control *imagen =
                l.control(kDetalleImagenes, QStringLiteral("Image%1").arg(n))) {
            imagen->imagen = h.imagen;
            // Only filled slots are made visible here, the others keep the visibility the design
            // gives them.
            imagen->visible = true;
        }
        if (engine::Control *titulo =
                l.control(kDetalleImagenes, QStringLiteral("Titulo%1").arg(n))) {
            titulo->caption = h.nombre;
            titulo->visible = true;
        }
    }
    l.ponerCaption(kPieInformeImagenes, "Fecha",
                   p.fecha.isValid() ? p.fecha.toString("dd/MM/yyyy") : QString());
    l.ponerCaption(kPieInformeImagenes, "Usuario", p.autor);
}

} // namespace

QRect lugarImagen(int porHoja, int n)
{
    Arreglo a;
    if (!arreglo(porHoja, &a) || n < 1 || n > porHoja)
        return QRect();
    const int fila = (n - 1) / a.columnas, columna = (n - 1) % a.columnas;
    // Columns are 200 twips apart and each row leaves 400 below it for the names. With 4 to a
    // sheet, n = 4 is row 1, column 1: left 200 + 5600 = 5800, top 5350.
    return QRect(200 + columna * (a.ancho + 200), fila * (a.alto + 400), a.ancho, a.alto);
}

int hojasDeImagenes(int imagenes, int porHoja, bool unica)
{
    if (unica || imagenes <= 0)
        return 1;
    const int n = std::max(1, porHoja);
    // Rounds up: 10 pictures at 4 to a sheet give (10 + 3) / 4 = 3 sheets.
    return (imagenes + n - 1) / n;
}

QString captionHojaImagenes(const QString &paciente, const QDate &fecha, const QString &etiqueta)
{
    return paciente + " " + (fecha.isValid() ? fecha.toString("yyyyMMdd") : QString()) +
           " Imágenes " + etiqueta;
}

ResultadoHojasImagenes imprimirHojasImagenes(const PedidoHojasImagenes &p)
{
    ResultadoHojasImagenes resultado;
    if (!data::sesion().ZUVGLvPermisoDocumentosClinicosImprimir)
        return resultado;
    // At least one picture a sheet: with 0 the loop below would never advance `siguiente` and the
    // run would not end by itself.
    const int porHoja = std::max(1, p.porHoja);
    // One preview replaces another: in a run of several each one waits.
    const bool esperar =
        p.pantalla && (p.esperar || hojasDeImagenes(p.imagenes.size(), porHoja, p.unica) > 1);
    int siguiente = 1, hoja = 0;
    for (;;) {
        QVector<int> numeros;
        QString etiqueta;
        if (p.unica) {
            // The index goes in even when it names no picture, so that llenarHoja reports it. The
            // caption's label is then empty.
            numeros << p.indice;
            const bool existe = p.indice >= 1 && p.indice <= p.imagenes.size();
            etiqueta = existe ? p.imagenes.at(p.indice - 1).nombre : QString();
        } else {
            ++hoja;
            // `siguiente` carries over between sheets: 5 pictures at 2 to a sheet give 1-2, 3-4
            // and 5. With no pictures the vector stays empty and one sheet is still composed.
            for (; siguiente <= p.imagenes.size() && numeros.size() < porHoja; ++siguiente)
                numeros << siguiente;
            etiqueta = QStringLiteral("Pagina %1").arg(hoja);
        }

        engine::Impresion i;
        i.reporte = engine::codigoImagenes;
        i.vistaPrevia = p.pantalla;
        i.modal = esperar;
        i.dialogo = p.escogerImpresora;
        i.formulario = p.ventana;
        i.caption = captionHojaImagenes(p.paciente, p.fecha, etiqueta);
        i.objeto = QStringLiteral("APLwDocumentos");
        i.rutina = QStringLiteral("proGeneral_Imagen_Imprimir");
        const engine::ResultadoMarco r = engine::imprimirInforme(i, [&](engine::Llenado &l) {
            llenarHoja(l, p, numeros);
            return true;
        });
        // Recorded before the outcome is looked at, so a cancelled sheet has its caption in the
        // list too.
        resultado.captions << i.caption;
        if (r.desenlace == engine::Desenlace::Cancelado)
            break;
        // Tested before the pause, so none follows the last sheet: a run of 3 sheets pauses twice.
        if (p.unica || siguiente > p.imagenes.size())
            break;
        if (p.pausar) {
            ++resultado.pausas;
            ui::Mensajes::informar(p.ventana, QString::fromUtf8(kPausa),
                                   ui::IconoMensaje::Informacion);
        }
    }
    return resultado;
}

} // namespace printing
