/*
 * Lays a grid of field records out as plain Qt widgets and lets one field at a time be selected,
 * moved and resized. A rebuild drops the old controls, places the date stamp at index 0 and builds
 * one Controles entry in m_campos for each active grid row, keyed by its row number. Geometry is
 * kept in twips in those entries and turned into pixels when widgets are placed. Each widget also
 * carries a Tag property holding the field's data, which campo() reads back. Selection state lives
 * in m_seleccion, and edits flow out through the host interface and valorCambiado.
 */
#include "structures/PaginaDisenoBasica.h"

#include "core/TextoFecha.h"
#include "data/Sesion.h"
#include "structures/ModeloCampos.h"
#include "structures/TiposCampo.h"
#include "ui/AjusteTexto.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Plataforma.h"
#include "ui/Propiedades.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>

#include <cmath>

namespace structures
{

namespace
{

constexpr int kTitulo = 315; // the title line above a field's box

// Centimetres to twips, rounded to the nearest: 1 cm gives 567, 0.5 cm gives 283 and 2.5 cm gives
// 1417.
int twips(float cm)
{
    return int(std::lround(double(cm) * 566.92914));
}

// Builds a control-array style object name, such as "DocumentoOBJ_TXT(3)"; controlConfigurado
// finds buttons again by this exact form.
QString nombre(const char *arreglo, int indice)
{
    return QString("%1(%2)").arg(QString::fromUtf8(arreglo)).arg(indice);
}

} // namespace

// Sets only the page's width, as the height follows from the fields on each build. The single
// selection frame is made here, hidden, and reused for whichever field is selected; it must fill
// its own background for its palette colour to show.
PaginaDisenoBasica::PaginaDisenoBasica(AnfitrionDiseno &anfitrion, QWidget *parent)
    : PaginaDiseno(parent), m_anfitrion(anfitrion)
{
    setObjectName("DocumentoPAG");
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::vbColor(ui::paleta::kBlanco));
    setPalette(p);
    resize(ui::Twips::aPixeles(kAncho), height());

    m_marcoSeleccion = new QFrame(this);
    m_marcoSeleccion->setObjectName("DocumentoSEL_MCO");
    m_marcoSeleccion->setAutoFillBackground(true);
    QPalette ps = m_marcoSeleccion->palette();
    ps.setColor(QPalette::Window, ui::vbColor(ui::paleta::kGrisFondo));
    m_marcoSeleccion->setPalette(ps);
    m_marcoSeleccion->hide();
}

// Can be called again at any time: the labels are made on the first call only, and later calls
// refresh the text and position. The value label is kept in m_fechaValor and not in the entry's
// valor, so the code that clears or sets field values passes the stamp by.
void PaginaDisenoBasica::subDocumentoOBJ_LoadFecha()
{
    Controles &c = m_campos[0];
    if (!c.titulo) {
        c.titulo = new QLabel(this);
        c.titulo->setObjectName(nombre("DocumentoOBJ_TTL", 0));
        c.titulo->setFont(ui::fuente("Open Sans Extrabold", 11.25, true));
        m_fechaValor = new QLabel(this);
        m_fechaValor->setObjectName(nombre("DocumentoOBJ_ETQ", 0));
        m_fechaValor->setFont(ui::fuente("Open Sans", 11.25));
    }
    c.objeto = kETFCH;
    c.titulo->setText("Fecha");
    c.titulo->setProperty(ui::kTag, "Fecha¶ETFCH¶SR");
    // 1 cm, 0.5 cm, 6.5 cm wide, 0.6 cm high.
    c.rectTitulo = QRect(567, 283, 3685, 300);
    // No frame widget goes with this rectangle; it places the value label and gives the page
    // height its starting point. It ends at 283 + 315 + 340 = 938 twips, so a page without fields
    // is 938 + 600 = 1538 high.
    c.rectMarco = QRect(567, 283 + kTitulo, 3685, 340);
    colocar(c);
    m_fechaValor->setText(core::funFechaTexto(data::sesion().ZUVGLvSesionFecha) + ", " +
                          ui::plataforma().ahora().time().toString("h:mm:ss ap").toUpper());
    // The stamp grows to its text where the designed width cannot hold it.
    const int ancho = ui::Twips::dePixeles(ui::anchoNecesario(*m_fechaValor, m_fechaValor->text()));
    ui::Twips::colocar(m_fechaValor, c.rectMarco.x(), c.rectMarco.y(),
                       qMax(c.rectMarco.width(), ancho), c.rectMarco.height());
    c.titulo->show();
    m_fechaValor->show();
}

void PaginaDisenoBasica::proModulo_Documento_Descargar()
{
    // Deselecting comes first, while the selected field still exists, so that m_seleccion does not
    // go on naming a deleted one. Passing true leaves the row chosen in the host's list as it is.
    if (m_seleccion.ZUVADMvSeleccion)
        proDocumentoSEL_Quitar(true);
    for (auto it = m_campos.begin(); it != m_campos.end();) {
        if (it.key() == 0) {
            ++it;
            continue;
        }
        delete it->titulo.data();
        delete it->marco.data();
        delete it->valor.data();
        for (const QPointer<QWidget> &b : it->botones)
            delete b.data();
        // The iterator that erase returns is the next entry, so the loop must not advance it
        // again.
        it = m_campos.erase(it);
    }
}

void PaginaDisenoBasica::proModulo_Documento_LoadLST(int desplazamiento)
{
    Q_UNUSED(desplazamiento)
    hide();
    // The page stays hidden from here until the end, so no half-built layout is seen. The old
    // controls must go before construir runs, since its insert replaces an entry without deleting
    // the widgets the entry pointed to.
    proModulo_Documento_Descargar();
    subDocumentoOBJ_LoadFecha();
    const ModeloCampos &grid = m_anfitrion.PanelCamposLST();
    int ultimoAlto = m_campos.value(0).rectMarco.bottom() + 1;
    for (int fila = 1; fila <= grid.filas(); ++fila) {
        const CampoRegistro r = grid.fila(fila);
        if (!r.Activo)
            continue;
        // The grid row number becomes the control index, so an inactive row leaves a gap: with row
        // 2 inactive, the page holds 0, 1 and 3.
        construir(fila, r);
        const Controles &c = m_campos.value(fila);
        // Title-only fields do not count towards the height. A field at 5 cm, 1 cm high, has its
        // frame from 2835 + 315 = 3150 to 3717, which makes the page 4317 twips if it is the last
        // one.
        if (r.Objeto != "TTULO")
            ultimoAlto = (c.rectMarco.isEmpty() ? c.rectTitulo : c.rectMarco).bottom() + 1;
    }
    // The page ends 600 twips below the last active field in grid order.
    fijarAltoTwips(ultimoAlto + 600);
    // Asked for only after the new height is set, so that the host adjusts its scrolling to the
    // finished page.
    m_anfitrion.proFormUI_ScrollAjustar();
    show();
}

// Makes all the widgets of one field, places them and only then stores the entry. The order of the
// steps matters: the buttons must exist before colocar, which positions them together with the
// title and the frame.
void PaginaDisenoBasica::construir(int indice, const CampoRegistro &r)
{
    Controles c;
    c.objeto = r.Objeto;
    const int l = twips(r.MLateral), t = twips(r.MSuperior), w = twips(r.TAncho),
              h = twips(r.TAlto);
    // The title label spans the title line and the box below it, so the selection border drawn
    // around this rectangle encloses the whole field.
    c.rectTitulo = QRect(l, t, w, h + kTitulo);
    c.titulo = new QLabel(r.Titulo, this);
    c.titulo->setObjectName(nombre("DocumentoOBJ_TTL", indice));
    c.titulo->setFont(ui::fuente("Open Sans Extrabold", 11.25, true));
    c.titulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The "¶" parts are read back by position: proDocumentoSEL_Seleccionar takes the second as the
    // kind, so "Peso¶NUMER¶SR" gives "NUMER".
    c.titulo->setProperty(ui::kTag, r.Campo + "¶" + r.Objeto + "¶" + (r.Requerido ? "SR" : "NR"));
    QPalette p = c.titulo->palette();
    p.setColor(QPalette::WindowText,
               ui::vbColor(r.Requerido ? ui::paleta::kGrisCarbon : ui::paleta::kGris));
    c.titulo->setPalette(p);
    c.titulo->setCursor(ui::Iconos::cursor());
    // Without this filter a press on the title would not reach eventFilter, and the field could
    // not be selected from the page.
    c.titulo->installEventFilter(this);

    if (r.Objeto != "TTULO") {
        c.rectMarco = QRect(l, t + kTitulo, w, h);
        c.marco = new QFrame(this);
        c.marco->setObjectName(nombre("DocumentoOBJ_MCO", indice));
        c.marco->setFrameShape(QFrame::Box);
        c.marco->setProperty(ui::kTag, QString(r.Formato).replace('`', '\''));
        c.valor = crearValor(indice, r, c.rectMarco);
        crearBotones(indice, c);
    }
    colocar(c);
    c.titulo->show();
    if (c.marco)
        c.marco->show();
    if (c.valor) {
        c.valor->show();
        c.valor->raise();
    }
    // Raised after the value box, which fills the frame up to its right edge and would otherwise
    // cover the buttons.
    for (const QPointer<QWidget> &b : c.botones) {
        b->show();
        b->raise();
    }
    m_campos.insert(indice, c);
}

// Picks the input widget by kind code, fills in the default value and places the widget inside the
// frame. Returns null for a separator or an unknown kind, so callers must check; the page owns the
// widget as its parent.
QWidget *PaginaDisenoBasica::crearValor(int indice, const CampoRegistro &r, const QRect &marco)
{
    QWidget *w = nullptr;
    const QString &k = r.Objeto;
    // Shared by the single-line kinds. The initial text goes in through the constructor, before
    // the signal is connected, so building a field never counts as a change by the user.
    auto linea = [&](const char *arreglo, const QString &texto, const QString &tag) {
        auto *e = new QLineEdit(texto, this);
        e->setObjectName(nombre(arreglo, indice));
        e->setFrame(false);
        e->setProperty(ui::kTag, tag);
        connect(e, &QLineEdit::textChanged, this, [this, indice, e](const QString &t) {
            // A number box holds its own text as its value, so the Tag follows each edit. The
            // other line kinds keep the Tag they were given until someone sets it.
            if (e->objectName().startsWith("DocumentoOBJ_NUM"))
                e->setProperty(ui::kTag, t);
            // The template is marked as changed only while one is open; the signal goes out in
            // either case.
            if (m_anfitrion.ZUVADMvPlantillaModo() != 0)
                m_anfitrion.fijarPlantillaCambios(true);
            Q_EMIT valorCambiado(indice);
        });
        return e;
    };
    if (k == "TXTCT") {
        w = linea("DocumentoOBJ_TXT", r.DatosPREDET, QString());
    } else if (k == "NUMER" || k == "NUMIN") {
        // An empty default becomes "0", both as the shown text and as the held value.
        const QString numero = r.DatosPREDET.isEmpty() ? QString("0") : r.DatosPREDET;
        w = linea("DocumentoOBJ_NUM", numero, numero);
        static_cast<QLineEdit *>(w)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else if (k == "BUSBD") {
        w = linea("DocumentoOBJ_BBD", r.DatosPREDET, QString());
    } else if (k == "FECHA") {
        w = linea("DocumentoOBJ_FCH", QString(), QString());
    } else if (k == "CPOCA") {
        w = linea("DocumentoOBJ_CAL", "0", "0");
        static_cast<QLineEdit *>(w)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else if (k == "TXTAM") {
        auto *m = new QPlainTextEdit(r.DatosPREDET, this);
        m->setObjectName(nombre("DocumentoOBJ_MEM", indice));
        m->setFrameShape(QFrame::NoFrame);
        connect(m, &QPlainTextEdit::textChanged, this, [this, indice] {
            if (m_anfitrion.ZUVADMvPlantillaModo() != 0)
                m_anfitrion.fijarPlantillaCambios(true);
            Q_EMIT valorCambiado(indice);
        });
        w = m;
    } else if (k == "LSTDO" || k == "LSTBD") {
        auto *l = new QComboBox(this);
        l->setObjectName(nombre("DocumentoOBJ_LST", indice));
        // Must be editable: setCurrentText on a fixed list ignores a text that is not among its
        // items, and a default or template value may be such a text.
        l->setEditable(true);
        // Only LSTDO takes its items from the configuration text, where "A;;B" gives A and B
        // because empty parts are skipped. Items and default go in before the signal is connected,
        // so they raise no change.
        if (k == "LSTDO")
            l->addItems(r.DatosCONFIG.split(';', Qt::SkipEmptyParts));
        l->setCurrentText(r.DatosPREDET);
        connect(l, &QComboBox::currentTextChanged, this, [this, indice] {
            if (m_anfitrion.ZUVADMvPlantillaModo() != 0)
                m_anfitrion.fijarPlantillaCambios(true);
            Q_EMIT valorCambiado(indice);
        });
        w = l;
    } else if (k == "OSINO") {
        // The default is accepted in any letter case, but the Tag is normalised to "SI" or to an
        // empty string.
        const bool si = r.DatosPREDET.compare("SI", Qt::CaseInsensitive) == 0;
        auto *o = new QLabel(this);
        o->setObjectName(nombre("DocumentoOBJ_OSN", indice));
        o->setProperty(ui::kTag, si ? "SI" : "");
        o->setPixmap(ui::Iconos::dibujar(si ? "icoCheckON" : "icoCheckOFF", QSize(24, 24)));
        w = o;
    } else if (k == "IMGEN") {
        auto *i = new QLabel(this);
        i->setObjectName(nombre("DocumentoOBJ_IMG", indice));
        i->setProperty(ui::kTag, r.DatosPREDET);
        w = i;
    } else if (k == "TTSEP") {
        return nullptr;
    }
    // The box sits 15 twips inside the frame on each side, hence 30 off each dimension, so the
    // frame's line stays visible; qMax keeps a very small field from getting a negative size.
    if (w)
        ui::Twips::colocar(w, marco.x() + 15, marco.y() + 15, qMax(0, marco.width() - 30),
                           qMax(0, marco.height() - 30));
    return w;
}

// Plain buttons at the frame's right edge stand for the kind's own buttons.
void PaginaDisenoBasica::crearBotones(int indice, Controles &c)
{
    // The order within a list is the order of placement from the right edge, so the down button of
    // NUMIN is the rightmost and the up button stands to its left. Kinds not listed get no
    // buttons.
    static const QHash<QString, QStringList> porTipo = {
        {"NUMIN", {"DocumentoOBJ_NUMdw", "DocumentoOBJ_NUMup"}},
        {"LSTDO", {"DocumentoOBJ_LSTbtn"}},
        {"LSTBD", {"DocumentoOBJ_LSTbtn"}},
        {"FECHA", {"DocumentoOBJ_FCHbtn"}},
        {"BUSBD", {"DocumentoOBJ_BBDbtn"}},
        {"CPOCA", {"DocumentoOBJ_CALbtn"}},
    };
    for (const QString &arreglo : porTipo.value(c.objeto)) {
        auto *b = new QPushButton(this);
        // The temporary byte array lives until the end of this statement, long enough for nombre
        // to copy its text.
        b->setObjectName(nombre(arreglo.toUtf8().constData(), indice));
        // A click on the button leaves the keyboard focus in the value box.
        b->setFocusPolicy(Qt::NoFocus);
        c.botones << b;
    }
}

// Places the title, the frame and the buttons from the stored rectangles; the value box is not
// included, so callers that change the geometry must place it themselves.
void PaginaDisenoBasica::colocar(Controles &c)
{
    ui::Twips::colocar(c.titulo, c.rectTitulo.x(), c.rectTitulo.y(), c.rectTitulo.width(),
                       c.rectTitulo.height());
    if (c.marco)
        ui::Twips::colocar(c.marco, c.rectMarco.x(), c.rectMarco.y(), c.rectMarco.width(),
                           c.rectMarco.height());
    // QRect's right() is one less than x plus width, hence the + 1. With a frame at x 567, 3000
    // wide and 340 high, the edge is 3567 and each button is 310 square: the first goes at 3242,
    // the second at 2917.
    int derecha = c.rectMarco.right() + 1;
    for (const QPointer<QWidget> &b : c.botones) {
        const int lado = qMax(0, c.rectMarco.height() - 30);
        derecha -= lado + 15;
        ui::Twips::colocar(b, derecha, c.rectMarco.y() + 15, lado, lado);
    }
}

// The height is stored in twips as given, because the pixel size set on the widget is rounded and
// could not give it back exactly.
void PaginaDisenoBasica::fijarAltoTwips(int alto)
{
    m_alto = alto;
    resize(ui::Twips::aPixeles(kAncho), ui::Twips::aPixeles(alto));
}

// Texts are cleared through the normal setters, so the change handlers run as they do for typing,
// and an open template is marked as changed. Fields without a value control are skipped.
void PaginaDisenoBasica::proModulo_Documento_Limpiar()
{
    for (auto it = m_campos.begin(); it != m_campos.end(); ++it) {
        if (it.key() == 0 || !it->valor)
            continue;
        QWidget *w = it->valor;
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            const bool numero =
                it->objeto == "NUMER" || it->objeto == "NUMIN" || it->objeto == "CPOCA";
            e->setText(numero ? "0" : QString());
            // Set explicitly because the change handler copies the text for number boxes only; a
            // calculated box would otherwise keep its old value in the Tag.
            e->setProperty(ui::kTag, numero ? "0" : "");
        } else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
            m->clear();
        } else if (auto *l = qobject_cast<QComboBox *>(w)) {
            l->setCurrentText(QString());
        } else if (it->objeto == "OSINO") {
            w->setProperty(ui::kTag, "");
            static_cast<QLabel *>(w)->setPixmap(ui::Iconos::dibujar("icoCheckOFF", QSize(24, 24)));
        } else if (it->objeto == "IMGEN") {
            static_cast<QLabel *>(w)->clear();
        }
    }
}

// Unlike fijarValor, this leaves signals on, so text controls report the change. The yes/no label
// has no such signal and changes silently.
void PaginaDisenoBasica::ponerValor(int indice, const QString &texto, const QVariant &tag)
{
    const Controles c = m_campos.value(indice);
    if (indice == 0 || !c.valor)
        return;
    QWidget *w = c.valor;
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(texto);
        e->setProperty(ui::kTag, tag); // after the text: a number box copies its text
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
        m->setPlainText(QString(texto).replace("\r\n", "\n"));
    } else if (auto *l = qobject_cast<QComboBox *>(w)) {
        l->setCurrentText(texto);
    } else if (c.objeto == "OSINO") {
        // The held value decides here, not the shown text, and it must be exactly "SI"; a default
        // in construir is matched more loosely.
        const bool si = tag.toString() == "SI";
        w->setProperty(ui::kTag, si ? "SI" : "");
        static_cast<QLabel *>(w)->setPixmap(
            ui::Iconos::dibujar(si ? "icoCheckSI" : "icoCheckOFF", QSize(24, 24)));
    }
}

// Records the selection, draws its frame, brings the host's list and configuration panel into line
// and ends by moving the focus. The date stamp and unknown indices are ignored and leave the
// current selection as it was.
void PaginaDisenoBasica::proDocumentoSEL_Seleccionar(int indice, bool desdeLista)
{
    const Controles c = m_campos.value(indice);
    if (indice == 0 || !c.titulo)
        return;
    m_seleccion.ZUVADMvSeleccion = true;
    m_seleccion.ZUVADMvSeleccionMover = false;
    m_seleccion.ZUVADMvSeleccionIndice = indice;
    m_seleccion.ZUVADMvSeleccionObjeto = c.titulo->property(ui::kTag).toString().section("¶", 1, 1);
    // The frame reaches 30 twips beyond the field on each side and is lowered beneath its sibling
    // widgets, so only its margin shows, as a border.
    const QRect r = c.rectTitulo.adjusted(-30, -30, 30, 30);
    ui::Twips::colocar(m_marcoSeleccion, r.x(), r.y(), r.width(), r.height());
    m_marcoSeleccion->show();
    m_marcoSeleccion->lower();
    // When the choice came from the list, its row is already selected and is not written back.
    // Otherwise the list is cleared first, so that choosing the row is a change even if it was
    // selected before.
    if (!desdeLista) {
        m_anfitrion.seleccionarFilaListaCampos(0);
        m_anfitrion.seleccionarFilaListaCampos(m_anfitrion.PanelCamposLST().filaDeIndice(indice));
    }
    // Read back from the list only after the step above; proDocumentoSEL_Mover later writes to
    // this row.
    m_seleccion.ZUVADMvSeleccionFila = m_anfitrion.filaListaCampos();
    if (m_anfitrion.configuracionVisible()) {
        if (m_seleccion.ZUVADMvSeleccionFila > 0) {
            m_anfitrion.proPanelCampoCFG_Cargar();
            m_anfitrion.proPanelCampoCFG_Mostrar(m_seleccion.ZUVADMvSeleccionFila);
        } else {
            m_anfitrion.proPanelCampoCFG_Limpiar();
            m_anfitrion.proPanelCampoCFG_Deshabilitar();
        }
    }
    // Labels, used for yes/no and image fields, take no focus by default and are left out.
    if (c.valor && c.valor->focusPolicy() != Qt::NoFocus)
        c.valor->setFocus();
}

void PaginaDisenoBasica::proDocumentoSEL_Quitar(bool desdeLista)
{
    // The whole state is reset, including the inactive-row mark, which is why marcarListaInactivo
    // sets its fields after calling this method.
    m_seleccion = SeleccionDiseno();
    m_marcoSeleccion->hide();
    if (!desdeLista)
        m_anfitrion.seleccionarFilaListaCampos(0);
    if (m_anfitrion.configuracionVisible()) {
        m_anfitrion.proPanelCampoCFG_Limpiar();
        m_anfitrion.proPanelCampoCFG_Deshabilitar();
    }
}

// Applies one new measure in centimetres to the selected field, then updates the widgets, the
// selection frame and the grid cell. An unknown action returns before anything is changed.
void PaginaDisenoBasica::proDocumentoSEL_Mover(const QString &accion, float centimetros)
{
    // The index is checked too, because descargarCampo can remove the selected field without
    // resetting the selection.
    if (!m_seleccion.ZUVADMvSeleccion || !m_campos.contains(m_seleccion.ZUVADMvSeleccionIndice))
        return;
    // A reference, not the copy other methods take, because the new rectangles must stay in the
    // stored entry.
    Controles &c = m_campos[m_seleccion.ZUVADMvSeleccionIndice];
    const int v = twips(centimetros);
    int columna = 0;
    if (accion == "MoverL") {
        c.rectTitulo.moveLeft(v);
        c.rectMarco.moveLeft(v);
        columna = ColCampos::MLateral;
    } else if (accion == "MoverT") {
        c.rectTitulo.moveTop(v);
        // The frame keeps its place one title line below: 2 cm puts the title at 1134 twips and
        // the frame at 1449.
        c.rectMarco.moveTop(v + kTitulo);
        columna = ColCampos::MSuperior;
    } else if (accion == "MoverW") {
        c.rectTitulo.setWidth(v);
        c.rectMarco.setWidth(v);
        columna = ColCampos::TAncho;
    } else if (accion == "MoverH") {
        // The title's rectangle includes the box, so 1 cm makes it 567 + 315 = 882 high and the
        // frame 567.
        c.rectTitulo.setHeight(v + kTitulo);
        c.rectMarco.setHeight(v);
        columna = ColCampos::TAlto;
    } else {
        return;
    }
    // A title-only field has no frame, but the steps above also altered its empty rectangle;
    // resetting it stops a width and a height from adding up to a frame that campo() would report.
    if (c.objeto == "TTULO")
        c.rectMarco = QRect();
    colocar(c);
    if (c.valor)
        ui::Twips::colocar(c.valor, c.rectMarco.x() + 15, c.rectMarco.y() + 15,
                           qMax(0, c.rectMarco.width() - 30), qMax(0, c.rectMarco.height() - 30));
    for (const QPointer<QWidget> &b : c.botones)
        b->raise();
    const QRect r = c.rectTitulo.adjusted(-30, -30, 30, 30);
    ui::Twips::colocar(m_marcoSeleccion, r.x(), r.y(), r.width(), r.height());
    // The grid gets the centimetres as given, not the rounded twips, so the next rebuild starts
    // from the exact figure.
    m_anfitrion.PanelCamposLST().fijarCelda(m_seleccion.ZUVADMvSeleccionFila, columna, centimetros);
    // Changes are marked once, and only while a structure is being created or modified.
    if (!m_anfitrion.ZUVADMvFormDatosCambios() && m_anfitrion.ZUVLCvFormDatosProceso() != 0)
        m_anfitrion.proFormDatos_MarcarCambios(true);
}

void PaginaDisenoBasica::marcarListaInactivo(int fila)
{
    // Called with true because the inactive row has just been chosen in the list and must stay
    // selected there.
    proDocumentoSEL_Quitar(true);
    m_seleccion.ZUVADMvListaInactivo = true;
    m_seleccion.ZUVADMvListaInactivoFila = fila;
}

void PaginaDisenoBasica::descargarCampo(int indice)
{
    if (indice == 0 || !m_campos.contains(indice))
        return;
    // The entry leaves m_campos before its widgets are deleted, so a lookup made during the
    // deletion no longer finds the field.
    const Controles c = m_campos.take(indice);
    delete c.titulo.data();
    delete c.marco.data();
    delete c.valor.data();
    for (const QPointer<QWidget> &b : c.botones)
        delete b.data();
}

// Changes only the label. The entry's own kind, which picks the controls, stays as built, while a
// later selection reads its kind from this tag.
void PaginaDisenoBasica::fijarTitulo(int indice, const QString &texto, const QString &tag)
{
    const Controles c = m_campos.value(indice);
    if (!c.titulo)
        return;
    c.titulo->setText(texto);
    c.titulo->setProperty(ui::kTag, tag);
}

void PaginaDisenoBasica::fijarColorTitulo(int indice, qint64 colorVB)
{
    const Controles c = m_campos.value(indice);
    if (!c.titulo)
        return;
    QPalette p = c.titulo->palette();
    p.setColor(QPalette::WindowText, ui::vbColor(colorVB));
    c.titulo->setPalette(p);
}

// Stores the format as given; construir turns back-quotes into quotes for itself, so callers here
// pass the text already converted.
void PaginaDisenoBasica::fijarFormato(int indice, const QString &formato)
{
    const Controles c = m_campos.value(indice);
    if (c.marco)
        c.marco->setProperty(ui::kTag, formato);
}

void PaginaDisenoBasica::fijarValor(int indice, const QString &texto, const QString &tag)
{
    const Controles c = m_campos.value(indice);
    if (!c.valor)
        return;
    // Blocked until the method returns, so no change is reported and a number box does not copy
    // its text over the Tag set below.
    const QSignalBlocker bloqueo(c.valor);
    if (auto *e = qobject_cast<QLineEdit *>(c.valor.data()))
        e->setText(texto);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(c.valor.data()))
        m->setPlainText(texto);
    else if (auto *l = qobject_cast<QComboBox *>(c.valor.data()))
        l->setCurrentText(texto);
    c.valor->setProperty(ui::kTag, tag);
}

// Finds the widget that carries a configured Tag: a button is looked up by object name, while the
// list and the search use the field's value box itself. Null when the index is unknown or the
// field's kind has no such control.
QWidget *PaginaDisenoBasica::controlConfigurado(int indice, ControlConfigurado control) const
{
    const Controles c = m_campos.value(indice);
    const char *arreglo = nullptr;
    switch (control) {
    case ControlConfigurado::PasoAbajo:
        arreglo = "DocumentoOBJ_NUMdw";
        break;
    case ControlConfigurado::PasoArriba:
        arreglo = "DocumentoOBJ_NUMup";
        break;
    case ControlConfigurado::Igual:
        arreglo = "DocumentoOBJ_CALbtn";
        break;
    case ControlConfigurado::Lista:
        return c.objeto == "LSTDO" || c.objeto == "LSTBD" ? c.valor.data() : nullptr;
    case ControlConfigurado::Busqueda:
        return c.objeto == "BUSBD" ? c.valor.data() : nullptr;
    }
    // The list and search cases have already returned, so arreglo is set here; for the up button
    // of field 3 the name sought is "DocumentoOBJ_NUMup(3)".
    const QString buscado = nombre(arreglo, indice);
    for (const QPointer<QWidget> &b : c.botones)
        if (b && b->objectName() == buscado)
            return b.data();
    return nullptr;
}

void PaginaDisenoBasica::fijarControlConfigurado(int indice, ControlConfigurado control,
                                                 const QString &tag, const QString &ayuda)
{
    QWidget *w = controlConfigurado(indice, control);
    if (!w)
        return;
    w->setProperty(ui::kTag, tag);
    // Only the buttons get the tooltip; for a list or a search box the help text is dropped.
    if (control != ControlConfigurado::Lista && control != ControlConfigurado::Busqueda)
        w->setToolTip(ayuda);
}

QList<int> PaginaDisenoBasica::indices() const
{
    QList<int> r = m_campos.keys();
    // Sorted because callers expect the date stamp's 0 first, whatever order the container gives
    // its keys in.
    std::sort(r.begin(), r.end());
    return r;
}

bool PaginaDisenoBasica::tieneCampo(int indice) const
{
    return m_campos.contains(indice);
}

// Takes a snapshot from the live widgets and the stored rectangles; an unknown index gives a
// default ControlCampo. Later changes on the page do not reach the returned copy.
ControlCampo PaginaDisenoBasica::campo(int indice) const
{
    ControlCampo r;
    const Controles c = m_campos.value(indice);
    if (!c.titulo)
        return r;
    r.tituloTexto = c.titulo->text();
    r.tituloTag = c.titulo->property(ui::kTag).toString();
    r.tituloColor = ui::vbColor(c.titulo->palette().color(QPalette::WindowText));
    r.titulo = c.rectTitulo;
    r.marco = c.rectMarco;
    if (c.marco)
        r.marcoTag = c.marco->property(ui::kTag).toString();
    // The stamp has no valor entry, so its text and rectangle are filled in separately.
    if (indice == 0 && m_fechaValor) {
        r.valorTexto = m_fechaValor->text();
        r.valor = c.rectMarco;
    }
    if (c.valor)
        r.valor = QRect(c.rectMarco.x() + 15, c.rectMarco.y() + 15,
                        qMax(0, c.rectMarco.width() - 30), qMax(0, c.rectMarco.height() - 30));
    if (auto *e = qobject_cast<QLineEdit *>(c.valor.data())) {
        r.valorTexto = e->text();
        r.valorTag = e->property(ui::kTag).toString();
        // The mask drops the vertical part, so a number box reports plain AlignRight.
        r.alineacion = e->alignment() & Qt::AlignHorizontal_Mask;
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(c.valor.data())) {
        r.valorTexto = m->toPlainText();
    } else if (auto *l = qobject_cast<QComboBox *>(c.valor.data())) {
        r.valorTexto = l->currentText();
    } else if (c.valor) {
        r.valorTag = c.valor->property(ui::kTag).toString();
        if (auto *i = qobject_cast<QLabel *>(c.valor.data()))
            r.imagen = i->pixmap().toImage();
    }
    // Leaves the destination empty when the field lacks the control. A search box is also the
    // value box, so its Tag appears both here and in valorTag.
    auto tag = [&](ControlConfigurado control, QString *destino, QString *ayuda) {
        if (const QWidget *w = controlConfigurado(indice, control)) {
            *destino = w->property(ui::kTag).toString();
            if (ayuda)
                *ayuda = w->toolTip();
        }
    };
    tag(ControlConfigurado::PasoAbajo, &r.pasoAbajoTag, &r.pasoAbajoAyuda);
    tag(ControlConfigurado::PasoArriba, &r.pasoArribaTag, &r.pasoArribaAyuda);
    tag(ControlConfigurado::Lista, &r.listaTag, nullptr);
    tag(ControlConfigurado::Busqueda, &r.busquedaTag, nullptr);
    tag(ControlConfigurado::Igual, &r.igualTag, &r.igualAyuda);
    return r;
}

bool PaginaDisenoBasica::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonPress) {
        for (auto it = m_campos.constBegin(); it != m_campos.constEnd(); ++it)
            if (it.key() != 0 && it->titulo == objeto) {
                // The method returns straight after this call, so the iterator is not used again
                // even if the host's reaction changes m_campos. Returning true keeps the press
                // from going on to the label.
                proDocumentoSEL_Seleccionar(it.key(), false);
                return true;
            }
    }
    return PaginaDiseno::eventFilter(objeto, evento);
}

} // namespace structures
