/*
 * Runs the two pop-ups shared by a page's fields, a list and a calendar, built once, hidden, and
 * moved to the field that opens them. Both opening methods write m_listaIndice, which keeps naming
 * the last owner after closing. The list has to be filled before abrirLista, because row sizes and
 * tips are set on the items present. Clicks go to m_eventos, and the choice is read back with
 * eleccionLista or fechaCalendario. Digits typed on the calendar gather in m_tecleada and move the
 * selected date once they spell one.
 */
#include "documents/EmergentesPagina.h"

#include "documents/AnfitrionCampos.h"
#include "documents/AspectoPagina.h"
#include "documents/EventosCampos.h"
#include "documents/PaginaCampos.h"
#include "documents/ReglasCampos.h"
#include "ui/Aspecto.h"
#include "ui/Emergente.h"
#include "ui/Iconos.h"
#include "ui/Twips.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QStyle>

#include <algorithm>

namespace documents
{

using namespace arreglo;
using namespace controles;

// The page is the parent of this object and of both frames, so Qt destroys them with it. The body
// already uses m_enrutar and the page's anfitrion(), so both must be usable when this is
// constructed.
EmergentesPagina::EmergentesPagina(PaginaCampos &pagina, EventosCampos *eventos,
                                   std::function<void(QWidget *, Arreglo)> enrutar)
    : QObject(&pagina), m_pagina(pagina), m_eventos(eventos), m_enrutar(std::move(enrutar))
{
    DocumentoLST_ListaFRM = new QFrame(&m_pagina);
    DocumentoLST_ListaFRM->setObjectName("DocumentoLST_ListaFRM");
    DocumentoLST_ListaFRM->setFrameShape(QFrame::Box);
    DocumentoLST_ListaLST = new QListWidget(DocumentoLST_ListaFRM);
    DocumentoLST_ListaLST->setObjectName("DocumentoLST_ListaLST");
    // The frame's edge is the list's border: rows fill what lies inside it.
    DocumentoLST_ListaLST->setFrameShape(QFrame::NoFrame);
    DocumentoLST_ListaFRM->hide();
    crearEmergentes();
}

int EmergentesPagina::llenarLista(const QString &texto)
{
    DocumentoLST_ListaLST->clear();
    const QStringList items = itemsLista(texto);
    DocumentoLST_ListaLST->addItems(items);
    // Clears both the current row and the selection, so eleccionLista gives nothing until a row is
    // picked.
    DocumentoLST_ListaLST->setCurrentRow(-1);
    DocumentoLST_ListaLST->clearSelection();
    return items.size();
}

int EmergentesPagina::subDocumentoOBJ_LlenarListaLST(int inIndice)
{
    // A list field keeps its items in the Tag of its LST control, whereas a search field's items
    // arrive as text.
    return llenarLista(tag(m_pagina.control(LST, inIndice)).toString());
}

int EmergentesPagina::subDocumentoOBJ_LlenarListaBBD(const QString &inListaTexto)
{
    return llenarLista(inListaTexto);
}

void EmergentesPagina::crearEmergentes()
{
    fondoEmergente(DocumentoLST_ListaFRM, false);
    enrutar(DocumentoLST_ListaLST, ListaLST);
    connect(DocumentoLST_ListaLST, &QListWidget::itemClicked, this,
            [this] { m_eventos->subDocumentoOBJ_Click(ListaLST, 0); });

    DocumentoLST_FechaFRM = new QFrame(&m_pagina);
    DocumentoLST_FechaFRM->setObjectName("DocumentoLST_FechaFRM");
    fondoEmergente(DocumentoLST_FechaFRM, false);
    DocumentoLST_FechaFCH = new QCalendarWidget(DocumentoLST_FechaFRM);
    DocumentoLST_FechaFCH->setObjectName("DocumentoLST_FechaFCH");
    // Month and day names in the program's language, no week numbers.
    DocumentoLST_FechaFCH->setLocale(QLocale(QLocale::Spanish, QLocale::Colombia));
    DocumentoLST_FechaFCH->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The session date is set once, here. abrirCalendario does not reset it, so the calendar opens
    // on whatever date was last selected.
    DocumentoLST_FechaFCH->setSelectedDate(m_pagina.anfitrion().fechaSesion());
    // Typed digits are read by the field's format (teclearFecha), not by the
    // calendar's own editor, which reads them by the locale's short date.
    DocumentoLST_FechaFCH->setDateEditEnabled(false);
    const QSize cal = DocumentoLST_FechaFCH->sizeHint();
    const int borde = ui::Twips::aPixeles(15);
    DocumentoLST_FechaFCH->setGeometry(borde, borde, cal.width(), cal.height());
    // The extra 30 twips leave an edge of 15 on each side, matching the offset given to the
    // calendar above.
    ubicar(DocumentoLST_FechaFRM, {0, 0, double(ui::Twips::dePixeles(cal.width()) + 30),
                                   double(ui::Twips::dePixeles(cal.height()) + 30)});
    m_tecleadaTexto = new QLabel(DocumentoLST_FechaFRM);
    m_tecleadaTexto->setObjectName("DocumentoLST_FechaTecleada");
    m_tecleadaTexto->setAlignment(Qt::AlignCenter);
    m_tecleadaTexto->setAutoFillBackground(true);
    const int alto = m_tecleadaTexto->sizeHint().height() + 2 * borde;
    // The strip for typed digits covers the foot of the calendar: with an edge of 1, a calendar
    // 200 high and a strip of 20, it starts at 181 and ends at 201, level with the calendar's
    // bottom.
    m_tecleadaTexto->setGeometry(borde, borde + cal.height() - alto, cal.width(), alto);
    m_tecleadaTexto->hide();
    DocumentoLST_FechaFRM->hide();
    // The calendar's focus and keys arrive at its inner controls.
    enrutar(DocumentoLST_FechaFCH, FechaFCH);
    // The children are collected at this moment, so this step follows the calendar's setup. They
    // share element 0 of FechaFCH with the calendar itself; the typed-digits label is its sibling
    // and is not among them.
    for (QWidget *hijo : DocumentoLST_FechaFCH->findChildren<QWidget *>())
        enrutar(hijo, FechaFCH);
    // The pick is the calendar's selected date, which a click sets.
    connect(DocumentoLST_FechaFCH, &QCalendarWidget::clicked, this,
            [this] { m_eventos->subDocumentoOBJ_Click(FechaFCH, 0); });
}

void EmergentesPagina::fondoEmergente(QFrame *marco, bool foco)
{
    ui::fondo(marco, foco ? kColorMarcoFoco : kColorMarcoNormal);
}

void EmergentesPagina::colorEmergente(Arreglo emergente, bool foco)
{
    fondoEmergente(emergente == FechaFCH ? DocumentoLST_FechaFRM : DocumentoLST_ListaFRM, foco);
}

RectTwips EmergentesPagina::lugar(const RectTwips &m, double izquierda, double ancho,
                                  double alto) const
{
    // Shown whole where the page shows: under the field as designed, over it
    // near the bottom of what shows, moved in near its right edge.
    const QRect visible = ui::areaVisible(&m_pagina);
    // The visible part comes in pixels and the field frames are in twips, so it is converted
    // first. When nothing shows, an empty area is passed on.
    const QRectF area = visible.isEmpty() ? QRectF() : QRectF(ui::Twips::dePixeles(visible));
    const QRectF r = ui::lugarEmergente(QRectF(m.Lateral, m.Superior, m.Ancho, m.Alto), izquierda,
                                        ancho, alto, 15, area);
    return {r.x(), r.y(), r.width(), r.height()};
}

void EmergentesPagina::abrirLista(int indice, int filas, Arreglo dueno)
{
    m_listaIndice = indice;
    // The frame's Tag names its owner.
    fijarTag(DocumentoLST_ListaFRM, nombreArreglo(dueno));
    const RectTwips m = rectTwips(m_pagina.control(MCO, indice));
    const int alto = altoListaEmergente(filas, dueno == BBD);
    ubicar(DocumentoLST_ListaFRM, lugar(m, m.Lateral, m.Ancho, alto));
    // The list sits 15 twips inside the frame on each side: for a field 3000 wide the frame is
    // 3000, the list 2970 and the column 2600.
    ubicar(DocumentoLST_ListaLST, {15, 15, m.Ancho - 30, alto - 30.0});
    // The one column: 400 narrower than the frame, a row 360 high.
    const QSize fila(ui::Twips::aPixeles(qRound(m.Ancho - 400)),
                     ui::Twips::aPixeles(kAltoFilaLista));
    DocumentoLST_ListaLST->setProperty("AnchoColumna", m.Ancho - 400);
    for (int r = 0; r < DocumentoLST_ListaLST->count(); ++r)
        DocumentoLST_ListaLST->item(r)->setSizeHint(fila);
    mostrarEnterosAlSenalar(fila.width());
    DocumentoLST_ListaFRM->raise();
    DocumentoLST_ListaFRM->show();
    // Focus is asked for after show, because a hidden widget cannot take it at once.
    DocumentoLST_ListaLST->setFocus();
}

void EmergentesPagina::mostrarEnterosAlSenalar(int anchoFila)
{
    // An item wider than its row (the store's reason a list failed, a long
    // value) is cut at the row's edge: pointing at it shows it whole.
    QListWidget *l = DocumentoLST_ListaLST;
    // The same side margin that Qt's standard item drawing leaves around the text.
    const int margen = l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1;
    // The narrower of row and viewport decides, less both margins: a row of 200 pixels in a
    // viewport of 190 with a margin of 3 leaves 184 for the text.
    const int ancho = std::min(anchoFila, l->viewport()->width()) - 2 * margen;
    const QFontMetrics medida(l->font());
    for (int r = 0; r < l->count(); ++r) {
        QListWidgetItem *item = l->item(r);
        // Items that fit get an empty tip, which shows nothing.
        item->setToolTip(medida.horizontalAdvance(item->text()) > ancho ? item->text() : QString());
    }
}

void EmergentesPagina::abrirCalendario(int indice)
{
    m_listaIndice = indice;
    const RectTwips m = rectTwips(m_pagina.control(MCO, indice));
    const RectTwips f = rectTwips(DocumentoLST_FechaFRM);
    // Lines up the calendar's right edge with the field's: a field at 1000 and 3000 wide with a
    // calendar 3600 wide gives a left of 400. lugar may then move it.
    ubicar(DocumentoLST_FechaFRM, lugar(m, m.Lateral + m.Ancho - f.Ancho, f.Ancho, f.Alto));
    // Starts the typing afresh in the format held by the Tag of the field's frame, so digits left
    // from an earlier opening do not carry over.
    m_tecleada = FechaTecleada(tag(m_pagina.control(MCO, indice)).toString());
    m_tecleadaTexto->hide();
    DocumentoLST_FechaFRM->raise();
    DocumentoLST_FechaFRM->show();
    DocumentoLST_FechaFCH->setFocus();
}

bool EmergentesPagina::teclearFecha(QChar c)
{
    // A refused character leaves the display as it was, and false tells the caller that the key
    // was not used.
    if (!m_tecleada.agregar(c))
        return false;
    mostrarTecleo();
    return true;
}

bool EmergentesPagina::borrarTecleo()
{
    if (m_tecleada.vacia())
        return false;
    m_tecleada.borrarUltimo();
    mostrarTecleo();
    return true;
}

bool EmergentesPagina::tecleoSinFecha() const
{
    // False both when nothing is typed and when the digits spell a date. In the first case the
    // calendar's own selected date can still be taken.
    return !m_tecleada.vacia() && !m_tecleada.fecha().isValid();
}

void EmergentesPagina::mostrarTecleo()
{
    const QDate fecha = m_tecleada.fecha();
    // Incomplete digits leave the earlier date selected, and deleting digits does not bring an
    // older one back. fechaCalendario alone therefore cannot tell whether the typed text is a
    // date; tecleoSinFecha does.
    if (fecha.isValid())
        DocumentoLST_FechaFCH->setSelectedDate(fecha);
    m_tecleadaTexto->setText(m_tecleada.texto());
    // What spells no date yet is marked as missing data is.
    ui::colorTexto(m_tecleadaTexto, fecha.isValid() ? aspecto::kTexto : ui::paleta::kRojoFalta);
    m_tecleadaTexto->setVisible(!m_tecleada.vacia());
    m_tecleadaTexto->raise();
}

void EmergentesPagina::cerrarLista()
{
    // Hiding keeps the items, the selection and the owner's index, so they can still be read after
    // closing.
    DocumentoLST_ListaFRM->hide();
}

void EmergentesPagina::cerrarCalendario()
{
    DocumentoLST_FechaFRM->hide();
}

bool EmergentesPagina::emergenteAbierta() const
{
    // isHidden reports the pop-up's own state, so an open one still counts as open while the page
    // itself is not on screen.
    return !DocumentoLST_ListaFRM->isHidden() || !DocumentoLST_FechaFRM->isHidden();
}

std::optional<QString> EmergentesPagina::eleccionLista() const
{
    const QList<QListWidgetItem *> elegidos = DocumentoLST_ListaLST->selectedItems();
    // An empty optional means that no row was picked, which is distinct from picking a row whose
    // text is empty.
    if (DocumentoLST_ListaLST->count() == 0 || elegidos.isEmpty())
        return std::nullopt;
    return elegidos.first()->text();
}

QDate EmergentesPagina::fechaCalendario() const
{
    return DocumentoLST_FechaFCH->selectedDate();
}

bool EmergentesPagina::enCalendario(const QWidget *w) const
{
    // Covers whatever lies inside the frame, including the typed-digits label, but not the frame
    // itself; a null widget gives false.
    return w && DocumentoLST_FechaFRM->isAncestorOf(w);
}

void EmergentesPagina::manoEnCalendario()
{
    ui::Iconos::manoEn(DocumentoLST_FechaFRM);
}

} // namespace documents
