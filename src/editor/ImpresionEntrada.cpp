/*
 * Copies what an entry window holds into the plain structures that printing takes. Page elements
 * are read from the live controls and their field descriptions, while the date, author, patient
 * and signature come from the editor's state. The functions keep nothing between calls, so each
 * result shows the entry as it stood when it was called.
 */
#include "editor/ImpresionEntrada.h"

#include "data/Sesion.h"
#include "documents/PaginaCampos.h"
#include "documents/PanelImagenes.h"
#include "documents/VistaGuardada.h"
#include "editor/APLwDocumentos.h"
#include "editor/DatosPanelPaciente.h"
#include "structures/Campo.h"
#include "structures/TiposCampo.h"
#include "ui/Propiedades.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <cmath>

namespace editor
{

using documents::Arreglo;
using documents::PaginaCampos;
namespace controles = documents::controles;

namespace
{

constexpr int kSinImagenFirma = 3000; // twips from the text down to line 1

// Each value is rounded on its own to the nearest twip, halves away from zero: 120.5 becomes 121,
// where a plain cast would cut 120.9 to 120.
QRect rectImpresoEntrada(const QWidget *control)
{
    const documents::RectTwips r = controles::rectTwips(control);
    const auto entero = [](double v) { return int(std::lround(v)); };
    return QRect(entero(r.Lateral), entero(r.Superior), entero(r.Ancho), entero(r.Alto));
}

} // namespace

QVector<printing::ElementoDocumento> elementosDePagina(const PaginaCampos &pagina)
{
    QVector<printing::ElementoDocumento> elementos;
    for (int i : pagina.indices(Arreglo::TTL)) {
        const auto *titulo = pagina.control<QLabel>(Arreglo::TTL, i);
        // The field is handed out as a value: keep it while its title is read.
        const std::optional<documents::CampoPagina> campo = pagina.campo(i);
        // An index lacking its title label or its field is left out whole, so the result can be
        // shorter than the list of indices.
        if (!titulo || !campo)
            continue;
        printing::ElementoDocumento e;
        e.Campo = campo->titulo.nombre;
        e.Objeto = campo->titulo.codigo;
        e.Titulo = titulo->text();
        e.titulo = rectImpresoEntrada(titulo);
        // Without a line control `separador` keeps its default.
        if (const QWidget *linea = pagina.control(Arreglo::MCO, i))
            e.separador = rectImpresoEntrada(linea);
        // The date kind is tested apart from the other kinds with a value box; either way the box
        // is printed only if its control exists.
        const bool valor = documents::tieneCajaValor(e.Objeto) || e.Objeto == structures::kETFCH;
        const auto *caja = pagina.control<QPlainTextEdit>(Arreglo::VIEW, i);
        if (valor && caja) {
            e.cajaValor = true;
            // Index 0 is always read under the date code, whatever code its own field carries.
            e.caja = rectImpresoEntrada(caja);
            // The value the view shows, through the same rule: the date
            // stamp's text as it is.
            e.texto =
                documents::textoCajaVista(caja, i == 0 ? structures::kETFCH : e.Objeto.codigo());
            // A box without the property reads as an empty string and so is not right-aligned.
            e.derecha = caja->property("Alineacion").toString() == QLatin1String("Derecha");
        }
        elementos << e;
    }
    return elementos;
}

printing::DocumentoEditor documentoImpreso(const documents::EstadoEditor &estado,
                                           const PaginaCampos *pagina, const QString &titulo)
{
    printing::DocumentoEditor d;
    d.titulo = titulo;
    // With no page `elementos` stays empty, but the heading data and signature below are still
    // filled in.
    if (pagina)
        d.elementos = elementosDePagina(*pagina);
    d.fecha = estado.ZUVDOCvFormDatosFecha;
    d.autor = estado.ZUVDOCvUsuarioAutor;
    d.paciente = estado.ZUVDOCvPacienteNombre;
    d.firmaImagen = estado.ZUVDOCvFirmaImagen;
    d.firmaLinea1 = estado.ZUVDOCvFirmaLinea1;
    d.firmaLinea2 = estado.ZUVDOCvFirmaLinea2;
    return d;
}

printing::FirmaHoja firmaAutor(const documents::EstadoEditor &estado)
{
    printing::FirmaHoja f;
    // The preference comes from the session, while the image and lines come from the entry's
    // state.
    f.enPrescripciones = data::sesion().ZUVGLvPrefFirmaEnPrescMed;
    f.imagen = estado.ZUVDOCvFirmaImagen;
    f.linea1 = estado.ZUVDOCvFirmaLinea1;
    f.linea2 = estado.ZUVDOCvFirmaLinea2;
    f.bajoTextoSinImagen = kSinImagenFirma;
    f.lugarImagenFallida = true;
    return f;
}

QVector<printing::ImagenHoja> imagenesDeEntrada(const QVector<documents::ImagenModelo> &lista)
{
    QVector<printing::ImagenHoja> imagenes;
    // Order is kept, so a picture's position here matches its position in the entry.
    imagenes.reserve(lista.size());
    for (const documents::ImagenModelo &i : lista)
        imagenes << printing::ImagenHoja{i.imagen, i.nombre};
    return imagenes;
}

} // namespace editor
