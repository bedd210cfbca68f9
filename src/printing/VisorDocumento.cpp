/*
 * Shows one stored clinical document on the pane's page, in read-only boxes built from its table's
 * layout. Opening goes in a fixed order: session fields, counters, structure, values and
 * signature, and only then is the page shown. `m_diseno` holds the layout with the texts, and the
 * lists of titles, separators, boxes and images run parallel to its elements, index for index.
 * `m_cargado` and the signature in the session tell the printing side whether there is something
 * to print and how it is signed.
 */
#include "printing/VisorDocumento.h"

#include "core/ErrorRegistro.h"
#include "core/LecturaImagen.h"
#include "core/Servicios.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "documents/ControlesPagina.h"
#include "documents/PaginaCampos.h"
#include "documents/VistaGuardada.h"
#include "engine/Informe.h"
#include "printing/PanelVisor.h"
#include "printing/VisorDocumentoDatos.h"
#include "ui/Aspecto.h"
#include "ui/CajaValor.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Twips.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace printing
{

namespace
{

const char *const kModuloVisor = "APLmAPP_proAPP";
constexpr ui::ColorVB kGrisLinea = ui::paleta::kGrisBorde;
// The value boxes' text margin as designed; a low field's box drops it.
constexpr double kMargenCaja = 1;

// Names a widget as a member of a control array: "ModuloDOC_DocTTL" and 3 give
// "ModuloDOC_DocTTL(3)".
QString nombreMiembro(const char *arreglo, int k)
{
    return QString("%1(%2)").arg(QLatin1String(arreglo)).arg(k);
}

QLabel *nuevoTitulo(QWidget *pagina, int k)
{
    auto *t = new QLabel(pagina);
    t->setObjectName(nombreMiembro("ModuloDOC_DocTTL", k));
    t->setFont(ui::fuente("Open Sans Semibold", 9.75));
    t->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    t->setStyleSheet("color: " + ui::css(ui::paleta::kGrisOscuro) + ";");
    return t;
}

QFrame *nuevoSeparador(QWidget *pagina, int k)
{
    auto *s = new QFrame(pagina);
    s->setObjectName(nombreMiembro("ModuloDOC_DocSEP", k));
    ui::fondo(s, kGrisLinea);
    return s;
}

// The margin and the vertical bar policy set here are starting values; colocarCaja sets both again
// each time it places the box.
QPlainTextEdit *nuevaCaja(QWidget *pagina, int k)
{
    auto *c = new ui::CajaValor(pagina);
    c->setObjectName(nombreMiembro("ModuloDOC_DocTXT", k));
    c->setReadOnly(true);
    c->setFrameShape(QFrame::NoFrame);
    c->setFont(ui::fuente("Tahoma", 9.75));
    c->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    c->document()->setDocumentMargin(kMargenCaja);
    return c;
}

QLabel *nuevaImagen(QWidget *pagina, int k)
{
    auto *i = new QLabel(pagina);
    i->setObjectName(nombreMiembro("ModuloDOC_DocIMG", k));
    i->setFrameShape(QFrame::Box);
    i->setStyleSheet(
        QString("QLabel { border: 1px solid %1; }").arg(ui::vbColor(kGrisLinea).name()));
    // A pixmap set on this label is stretched to the label's size without keeping its proportions.
    i->setScaledContents(true);
    return i;
}

// Negative sizes become 0 while the position stays: a width of -30 and a height of 240 give 0 by
// 240.
QRect sinNegativos(const QRect &r)
{
    return QRect(r.x(), r.y(), std::max(0, r.width()), std::max(0, r.height()));
}

// The room of element `k`'s field: its title's top, its box's left and
// width, as high as the field (the box is 180 twips lower, the date's as high).
documents::RectTwips campoDe(const ElementoDocumento &e, int k)
{
    // A box 600 high gives a field 780 high for the later elements, and 600 for element 0, the
    // date.
    return {double(e.caja.x()), double(e.titulo.top()), double(e.caja.width()),
            double(e.caja.height() + (k > 0 ? 180 : 0))};
}

// Places the value box of element `k` as designed, before any value.
void colocarCaja(QPlainTextEdit *c, const ElementoDocumento &e, int k)
{
    // The box may still have the margin of an earlier fitting, so it is put back before the line
    // is measured again.
    c->document()->setDocumentMargin(kMargenCaja);
    ui::Twips::colocar(c, sinNegativos(e.caja));
    // A field as low as the date stamp shows its line whole, as on the
    // entry page: the room runs from under the field's line to its bottom.
    const documents::RectTwips campo = campoDe(e, k);
    // For a field with its top at 1000 and 315 high, the room starts at 1330 and is 300 high.
    documents::controles::mostrarLineaEntera(
        c, {campo.Lateral, campo.Superior + 315.0 + 15.0, campo.Ancho, campo.Alto - 15.0});
    // A box one line high has nothing to scroll to: no arrows beside it.
    const bool unaLinea = c->height() < 2 * QFontMetrics(c->font()).lineSpacing();
    // Judged by the height the calls above left: with a line spacing of 16 pixels, a box of 31
    // counts as one line and a box of 32 does not.
    c->setVerticalScrollBarPolicy(unaLinea ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

} // namespace

// The page is the viewer's QObject parent, so the viewer is destroyed with it. The widgets of
// element 0 are made here once and reused for each document, while those of later elements come
// and go with the structure.
VisorDocumento::VisorDocumento(QWidget *pagina) : QObject(pagina), m_pagina(pagina)
{
    setObjectName(QStringLiteral("VisorDocumento"));
    m_borde = new QFrame(pagina);
    m_borde->setObjectName(QStringLiteral("ModuloDOC_DocPAGmco"));
    m_borde->setFrameShape(QFrame::Box);
    m_borde->setStyleSheet(
        QString("QFrame { border: 1px solid %1; }").arg(ui::vbColor(kGrisLinea).name()));
    // Mouse presses pass through the border, so the page beneath still gets them.
    m_borde->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_borde->lower();

    m_titulos << nuevoTitulo(pagina, 0);
    m_separadores << nuevoSeparador(pagina, 0);
    m_cajas << nuevaCaja(pagina, 0);
    // Only holds index 0 so that the image list stays parallel to the others; it is hidden at once
    // and colocarElemento does not place it.
    m_imagenes << nuevaImagen(pagina, 0);
    m_imagenes.first()->hide();

    m_firma = new QFrame(pagina);
    m_firma->setObjectName(QStringLiteral("ModuloDOC_DocPAGFirmaFRM"));
    m_firmaImagen = new QLabel(m_firma);
    m_firmaImagen->setObjectName(QStringLiteral("ModuloDOC_DocPAGFirmaIMG"));
    m_firmaImagen->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_firmaL1 = new QLabel(m_firma);
    m_firmaL1->setObjectName(QStringLiteral("ModuloDOC_DocPAGFirmaL1"));
    m_firmaL1->setFont(ui::fuente("Open Sans Semibold", 9.75));
    m_firmaL2 = new QLabel(m_firma);
    m_firmaL2->setObjectName(QStringLiteral("ModuloDOC_DocPAGFirmaL2"));
    m_firmaL2->setFont(ui::fuente("Open Sans", 9.75));
    const int ancho = DisenoDocumento::kAnchoFirma;
    // Places are relative to the signature frame: the image ends at 1000, the first line runs from
    // 1020 to 1260 and the second from 1260 to 1500.
    ui::Twips::colocar(m_firmaImagen, 0, 0, ancho, 1000);
    ui::Twips::colocar(m_firmaL1, 0, 1020, ancho, 240);
    ui::Twips::colocar(m_firmaL2, 0, 1260, ancho, 240);

    // Even an empty layout has to bring element 0, which the next line reads.
    m_diseno = disenar({});
    colocarElemento(0);
    colocarPagina();
}

// Each step that can fail stops the opening with its message on the status line. The frame then
// stays hidden, the session already names the new document, and nothing counts as loaded.
void VisorDocumento::proModuloDOC_proDocABRIR(PanelVisor &panel, const QString &noHistoria,
                                              const QString &tabla, int documentoNo,
                                              const QString &titulo, const QString &fecha,
                                              const QString &usuario, bool mostrarModulo)
{
    data::Sesion &s = data::sesion();
    // Cleared before anything else, so that a return halfway cannot leave the last document's flag
    // set.
    m_cargado = false;
    s.ZUVGLvDocMostradoPacienteNoHistoria = noHistoria;
    s.ZUVGLvDocMostradoTabla = tabla;
    s.ZUVGLvDocMostradoNo = documentoNo;
    s.ZUVGLvDocMostradoTitulo = titulo;
    s.ZUVGLvDocMostradoFecha = fecha;
    s.ZUVGLvDocMostradoUsuario = usuario;
    // The signature is this document's, once its data step has read it.
    s.ZUVGLvDocMostradoFirmaImagen.clear();
    s.ZUVGLvDocMostradoFirmaLinea1.clear();
    s.ZUVGLvDocMostradoFirmaLinea2.clear();

    panel.titulo()->setText(titulo.toUpper());
    panel.avisarDocumentoElegido();
    if (mostrarModulo)
        core::ventanaAPP().BarraMenuVerLista1_Item_Click(2);

    panel.ponerEstado(QStringLiteral("..."));
    // Hidden while the elements are replaced, so that a half-built page is not seen.
    panel.marco()->hide();
    // The bar's signal is live here: leaving a value other than 0 also moves the old page through
    // the pane's slot.
    panel.desplazamiento()->setValue(0);
    m_pagina->hide();
    ui::Twips::mover(m_pagina, ui::Twips::dePixeles(m_pagina->x()), 360);

    panel.ponerEstado(QStringLiteral("CARGANDO CONTENIDO..."));
    if (!proModuloDOC_proDocPUTcontenidoFN(panel, noHistoria, documentoNo)) {
        panel.ponerEstado(QStringLiteral("¡UPSS! NO SE PUEDE CARGAR EL CONTENIDO DEL DOCUMENTO"));
        return;
    }
    panel.ponerEstado(QStringLiteral("CARGANDO ESTRUCTURA..."));
    // The result is not tested, because this step has a single return and it gives true.
    proModuloDOC_proDocPUTestruFN(tabla);
    panel.ponerEstado(QStringLiteral("CARGANDO DOCUMENTO..."));
    if (!proModuloDOC_proDocPUTdatosFN(noHistoria, tabla, documentoNo)) {
        panel.ponerEstado(QStringLiteral("¡UPSS! NO SE PUEDE CARGAR LOS DATOS DEL DOCUMENTO"));
        return;
    }
    // The page already has its new height from colocarPagina; the pane reads it and sets its bars
    // before the page is shown.
    panel.paginaPuesta();
    m_pagina->show();
    panel.marco()->show();
    panel.ponerEstado(QStringLiteral("SELECCIONE UN DOCUMENTO"));
}

bool VisorDocumento::proModuloDOC_proDocPUTcontenidoFN(const PanelVisor &panel,
                                                       const QString &noHistoria, int documentoNo)
{
    // Zeroed first, so a failed count does not leave the last entry's numbers beside the new
    // title.
    for (int i = 0; i < 3; ++i)
        panel.contador(i)->setText(QStringLiteral("0"));
    ContenidoEntrada contenido;
    data::ErrorBd error;
    if (!contarContenido(data::sesion().ZUVGLvConexionDatos, noHistoria, documentoNo, &contenido,
                         &error)) {
        core::proErrorRegistrar(error, kModuloVisor, "proModuloDOC_proDocPUTcontenidoFN",
                                m_pagina->window(), true);
        return false;
    }
    // The order has to match the pane's counters: documents, prescriptions, images.
    const int cuentas[] = {contenido.documentos, contenido.prescripciones, contenido.imagenes};
    for (int i = 0; i < 3; ++i)
        panel.contador(i)->setText(QString::number(cuentas[i]));
    return true;
}

// Replaces the widgets of the last document with those for `tabla`, still without values. The
// session's signature was cleared on opening; here its labels are emptied as well.
bool VisorDocumento::proModuloDOC_proDocPUTestruFN(const QString &tabla)
{
    // Leaves only element 0 in the lists, so the loop below reuses it and appends the others. The
    // loop therefore has to run upwards from 0.
    quitarElementos();
    m_firmaImagen->clear();
    m_firmaL1->clear();
    m_firmaL2->clear();
    m_diseno = leerDisenoDocumento(data::sesion().ZUVGLvConexionDatos, tabla);
    for (int k = 0; k < m_diseno.elementos.size(); ++k)
        colocarElemento(k);
    // The value boxes take the focus in the order of the elements.
    QWidget *anterior = nullptr;
    // Boxes are chained in pairs and elements without one are passed over: boxes at 0, 2 and 3
    // give 0 to 2, then 2 to 3.
    for (QPlainTextEdit *c : qAsConst(m_cajas)) {
        if (!c)
            continue;
        if (anterior)
            QWidget::setTabOrder(anterior, c);
        anterior = c;
    }
    colocarPagina();
    return true;
}

// Runs after the structure step, since the values are read against the elements in `m_diseno` and
// the boxes for them must exist.
bool VisorDocumento::proModuloDOC_proDocPUTdatosFN(const QString &noHistoria, const QString &tabla,
                                                   int documentoNo)
{
    data::Sesion &s = data::sesion();
    FirmaDocumento firma;
    EntradaLeida entrada;
    data::ErrorBd error;
    const bool ok =
        leerValoresDocumento(s.ZUVGLvConexionDatos, tabla, noHistoria, documentoNo,
                             s.ZUVGLvCarpetaReferencias, m_diseno, &firma, &error, &entrada);
    // Done before the result is tested: box 0 is reused, and after a failed read it would
    // otherwise keep the last document's text.
    mostrarValores();
    if (!ok) {
        core::proErrorRegistrar(error, kModuloVisor, "proModuloDOC_proDocPUTdatosFN",
                                m_pagina->window(), true);
        return false;
    }
    // An entry whose rows are gone is shown empty, and is not printed.
    m_cargado = entrada.hallada;
    s.ZUVGLvDocMostradoFirmaImagen = firma.imagen;
    s.ZUVGLvDocMostradoFirmaLinea1 = firma.linea1;
    s.ZUVGLvDocMostradoFirmaLinea2 = firma.linea2;
    // The signature as the printed document shows it; an unreadable one is left out.
    const QImage imagen =
        firma.imagen.isEmpty()
            ? QImage()
            : core::leerImagen(firma.imagen, data::Lectura::Enlace::Compartida).imagen;
    // The label was emptied with the structure, so skipping this leaves it blank. The picture is
    // scaled once to fit inside the label with its proportions kept.
    if (!imagen.isNull())
        m_firmaImagen->setPixmap(QPixmap::fromImage(imagen).scaled(
            m_firmaImagen->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_firmaL1->setText(firma.linea1);
    m_firmaL2->setText(firma.linea2);
    return true;
}

// Frees the widgets of every element but the first. Elements without a box or an image hold null
// there, and deleting null does nothing.
void VisorDocumento::quitarElementos()
{
    for (int k = 1; k < m_titulos.size(); ++k) {
        delete m_titulos.at(k);
        delete m_separadores.at(k);
        delete m_cajas.at(k);
        delete m_imagenes.at(k);
    }
    // The lists are cut right after the deletes, because their entries past 0 now point to
    // destroyed widgets.
    m_titulos.resize(1);
    m_separadores.resize(1);
    m_cajas.resize(1);
    m_imagenes.resize(1);
}

// For `k` above 0 the widgets are appended, so `k` must equal the lists' current length. Calling
// it twice for the same element would shift the later ones.
void VisorDocumento::colocarElemento(int k)
{
    const ElementoDocumento &e = m_diseno.elementos.at(k);
    if (k > 0) {
        m_titulos << nuevoTitulo(m_pagina, k);
        m_separadores << nuevoSeparador(m_pagina, k);
        // A null is appended where there is no box or image, so that index `k` means the same
        // element in all four lists.
        m_cajas << (e.cajaValor ? nuevaCaja(m_pagina, k) : nullptr);
        m_imagenes << (e.cajaImagen ? nuevaImagen(m_pagina, k) : nullptr);
    }
    QLabel *t = m_titulos.at(k);
    ui::Twips::colocar(t, e.titulo);
    t->setText(e.Titulo);
    t->setProperty("Tag", e.etiqueta());
    // Titles take the even numbers and boxes the odd ones: element 3 has 6 for its title and 7 for
    // its box.
    t->setProperty("TabIndex", 2 * k);
    t->show();
    QFrame *s = m_separadores.at(k);
    ui::Twips::colocar(s, e.separador);
    s->show();
    if (QPlainTextEdit *c = m_cajas.at(k)) {
        colocarCaja(c, e, k);
        c->setProperty("Tag", e.Formato);
        c->setProperty("TabIndex", 2 * k + 1);
        // defaultTextOption returns a copy, so the change takes effect only once it is set back on
        // the document.
        QTextOption opcion = c->document()->defaultTextOption();
        opcion.setAlignment(e.derecha ? Qt::AlignRight : Qt::AlignLeft);
        c->document()->setDefaultTextOption(opcion);
        c->setProperty("Alineacion", e.derecha ? "Derecha" : "Izquierda");
        c->show();
    }
    if (k > 0)
        if (QLabel *i = m_imagenes.at(k)) {
            ui::Twips::colocar(i, sinNegativos(e.caja));
            i->show();
        }
}

// Position and width are kept as the pane gave them; only the height comes from the layout. The
// signature's place depends on the layout too, so this runs again after each new structure.
void VisorDocumento::colocarPagina()
{
    const int ancho = ui::Twips::dePixeles(m_pagina->width());
    ui::Twips::colocar(m_pagina, ui::Twips::dePixeles(m_pagina->x()),
                       ui::Twips::dePixeles(m_pagina->y()), ancho, m_diseno.altoPagina());
    ui::Twips::colocar(m_firma, 567, m_diseno.arribaFirma(), DisenoDocumento::kAnchoFirma,
                       DisenoDocumento::kAltoFirma);
    ui::Twips::colocar(m_borde, 0, 0, ancho, m_diseno.altoPagina());
    // Keeps the border behind the elements, which it would otherwise cover over the whole page.
    m_borde->lower();
}

// Writes the texts held in `m_diseno` into the boxes; an element without a box gives null and is
// skipped.
void VisorDocumento::mostrarValores()
{
    for (int k = 0; k < m_diseno.elementos.size(); ++k)
        if (QPlainTextEdit *c = m_cajas.value(k)) {
            // A box fitted to the last document's lines starts again as designed.
            const ElementoDocumento &e = m_diseno.elementos.at(k);
            colocarCaja(c, e, k);
            c->setPlainText(e.texto);
            // After setPlainText, as the fitting to whole lines needs the text already in the box.
            documents::lineasEnteras(c, campoDe(e, k));
        }
}

} // namespace printing
