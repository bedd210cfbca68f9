/*
 * Fills the side bar from the session's document list and the count of pending entries, and turns
 * clicks on it into actions. A load shows placeholder texts, counts the pending entries, then
 * writes the summary and the recent rows. m_llenando is raised around the code's own changes to
 * the grid, so that recienteElegido can tell them from a user's choice. m_bloqueada makes a clear
 * or a load end by storing its result in m_recuerdo and hiding it again, until restaurar() puts it
 * back.
 */
#include "mainwindow/BarraLateral.h"

#include "ui/Aspecto.h"
#include "ui/Colores.h"
#include "ui/CursorEspera.h"
#include "ui/Iconos.h"
#include "ui/Rejilla.h"

#include "core/Regional.h"
#include "core/TextoFecha.h"
#include "data/Sesion.h"
#include "mainwindow/BarraDocumentosMenus.h"
#include "mainwindow/BarraDocumentosServicios.h"
#include "mainwindow/Diseno.h"
#include "mainwindow/ListaDocumentos.h"
#include "mainwindow/ListaDocumentosConsulta.h"
#include "mainwindow/ListaDocumentosGrid.h"
#include "mainwindow/Paleta.h"
#include "mainwindow/Pendientes.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace mainwindow
{

using namespace paleta;

ResumenBarra BarraLateral::resumen(const QVector<QStringList> &lista, const QDate &sesionFecha)
{
    ResumenBarra r;
    if (lista.isEmpty()) {
        r.linea1 = r.linea2 = "Aún no";
        r.linea3 = "Sin documentos";
        r.estado = "SIN DOCUMENTOS";
        return r;
    }
    r.estado = "DOCUMENTOS";
    r.recientes = lista.mid(0, kRecientes);
    r.linea1 = core::funFechaDescripcion(core::Regional::leerFecha(lista.first().value(ColFecha)),
                                         sesionFecha);
    r.linea2 = core::funFechaDescripcion(core::Regional::leerFecha(lista.last().value(ColFecha)),
                                         sesionFecha);
    r.linea3 = QString("%1 documentos").arg(lista.size());
    return r;
}

BarraLateral::BarraLateral(Desplegables *desplegables, MenuPlantillas *plantillas, QWidget *parent)
    : QFrame(parent), m_desplegables(desplegables), m_plantillas(plantillas)
{
    setObjectName("ModuloPACBarraL");
    // The object name is set before each call to colocarDisenado, which receives nothing but the
    // widget; keep that order for new controls.
    diseno::colocarDisenado(this);
    m_agregar = new QPushButton(this);
    m_agregar->setObjectName("ModuloPACBarraL_BTNagregarDoc");
    // The white arrow of the start-up only shows on a coloured back.
    aspectoBoton(m_agregar, kVerde, kBlanco, kBlanco);
    m_agregar->setIcon(
        QIcon(ui::Iconos::dibujarEn("icoDownW", QSize(16, 16), ui::vbColor(ui::paleta::kBlanco))));
    m_agregar->setCursor(Qt::PointingHandCursor);
    diseno::colocarDisenado(m_agregar);

    const QStringList titulos = {
        "ATENCIÓN MÁS RECIENTE", "PRIMER ATENCIÓN | DOCUMENTO", "DOCUMENTOS HASTA HOY",
        "DOCUMENTOS PENDIENTES DE GUARDAR | EN ESTE EQUIPO", "LOS 5 DOCUMENTOS MÁS RECIENTES"};
    // Numbering starts at 1 to agree with linea(i). The fifth title heads the grid, so only the
    // first four get a value label.
    for (int i = 1; i <= titulos.size(); ++i) {
        auto *t = new QLabel(titulos.at(i - 1), this);
        t->setObjectName(QString("ModuloPACBarraL_LBLTitulo(%1)").arg(i));
        t->setWordWrap(true);
        diseno::colocarDisenado(t);
        m_titulos.append(t);
        if (i <= 4) {
            auto *l = new QLabel(this);
            l->setObjectName(QString("ModuloPACBarraL_LBL(%1)").arg(i));
            l->setWordWrap(true);
            // A QLabel has no clicked signal, so clicks on the lines are caught in eventFilter.
            l->installEventFilter(this);
            diseno::colocarDisenado(l);
            m_lineas.append(l);
        }
    }

    // The status label lies in the white grid frame, under the grid.
    m_gridMarco = new QFrame(this);
    m_gridMarco->setObjectName("ModuloPACBarraL_LSTfrm");
    m_gridMarco->setCursor(Qt::PointingHandCursor);
    ui::fondoBlanco(m_gridMarco);
    diseno::colocarDisenado(m_gridMarco);
    m_estado = new QLabel("SIN DOCUMENTOS", m_gridMarco);
    m_estado->setObjectName("ModuloPACBarraL_LSTestado");
    m_estado->setAlignment(Qt::AlignCenter);
    diseno::colocarDisenado(m_estado);
    m_grid = new ui::Rejilla(m_gridMarco);
    m_grid->setObjectName("ModuloPACBarraL_LST");
    GridDocumentos::preparar(m_grid);
    diseno::colocarDisenado(m_grid);

    connect(m_agregar, &QPushButton::clicked, this, &BarraLateral::proAgregarClick);
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, &BarraLateral::recienteElegido);
    proModuloPAC_proBarraLIMPIAR();
}

void BarraLateral::colorLinea4(ui::ColorVB color)
{
    QPalette p = linea(4)->palette();
    p.setColor(QPalette::WindowText, ui::vbColor(color));
    linea(4)->setPalette(p);
}

// Colour, cursor and m_enlace change together here and in proModuloPAC_proBarraPENDIENTES; the
// click handler looks at m_enlace alone.
void BarraLateral::quitarEnlace()
{
    colorLinea4(kGris);
    linea(4)->unsetCursor();
    m_enlace = false;
}

void BarraLateral::proModuloPAC_proBarraLIMPIAR()
{
    for (QLabel *l : m_lineas)
        l->clear();
    quitarEnlace(); // an empty line 4 must not open the pending window
    m_estado->setText("DOCUMENTOS");
    // Removing rows can change the selection and so fire itemSelectionChanged, which must not
    // count as a choice.
    m_llenando = true;
    m_grid->setRowCount(0);
    m_llenando = false;
    m_grid->hide();
    m_agregar->setEnabled(false);
    // Under a lock the cleared state becomes the one to give back: button disabled, grid hidden,
    // caption "DOCUMENTOS".
    if (m_bloqueada)
        recordarYOcultar();
}

// `noHistoria` serves only the pending count. The documents come from the session, so its list
// must already belong to this patient when this is called.
void BarraLateral::proModuloPAC_proBarraCARGAR(const QString &noHistoria)
{
    for (QLabel *l : m_lineas) {
        l->setText("Buscando...");
        l->show();
    }
    quitarEnlace();
    m_estado->setText("BUSCANDO...");
    m_llenando = true;
    m_grid->setRowCount(0);
    m_llenando = false;
    m_grid->hide();

    proModuloPAC_proBarraPENDIENTES(noHistoria);
    m_agregar->setEnabled(puedeCrearDocumentos());

    const data::Sesion &s = data::sesion();
    const ResumenBarra r = resumen(s.ZUVGLvDocumentosLista, s.ZUVGLvSesionFecha);
    m_estado->setText(r.estado);
    linea(1)->setText(r.linea1);
    linea(2)->setText(r.linea2);
    linea(3)->setText(r.linea3);
    // Without recent rows the grid simply stays hidden, as set above.
    if (!r.recientes.isEmpty()) {
        m_llenando = true;
        m_grid->setUpdatesEnabled(false);
        for (int i = 0; i < r.recientes.size(); ++i)
            GridDocumentos::poner(m_grid, i, r.recientes.at(i));
        m_grid->setUpdatesEnabled(true);
        m_llenando = false;
        m_grid->show();
    }
    // The load has just shown the lines and perhaps the grid and enabled the button, so a locked
    // bar has to be hidden again.
    if (m_bloqueada)
        recordarYOcultar();
}

void BarraLateral::proModuloPAC_proBarraPENDIENTES(const QString &noHistoria)
{
    const int k = Pendientes::proAPP_proRecuperacionCONTAR(noHistoria);
    linea(4)->setText(Pendientes::texto(k));
    // The line is a link exactly while it counts some: a recount after the
    // pending entries went (the activation's refresh) leaves none behind.
    if (k <= 0) {
        quitarEnlace();
        return;
    }
    colorLinea4(kAzulEnlace);
    linea(4)->setCursor(Qt::PointingHandCursor);
    m_enlace = true;
}

// Each state is read before it is overwritten. Calling this twice in a row would record a disabled
// button and a hidden grid, so callers either set those states afresh first or, like bloquear(),
// make sure no lock is on.
void BarraLateral::recordarYOcultar()
{
    for (QLabel *l : m_lineas)
        l->hide();
    // A control's own state, whatever its parents show.
    m_recuerdo.agregarHabilitado = !m_agregar->testAttribute(Qt::WA_Disabled);
    m_agregar->setEnabled(false);
    m_recuerdo.gridVisible = !m_grid->isHidden();
    m_grid->hide();
    m_recuerdo.estado = m_estado->text();
}

void BarraLateral::bloquear()
{
    // A second lock must not take the locked states as the ones to give back.
    if (m_bloqueada)
        return;
    recordarYOcultar();
    m_bloqueada = true;
}

void BarraLateral::restaurar()
{
    if (!m_bloqueada)
        return;
    m_bloqueada = false;
    m_agregar->setEnabled(m_recuerdo.agregarHabilitado);
    m_grid->setVisible(m_recuerdo.gridVisible);
    for (QLabel *l : m_lineas)
        l->show();
    m_estado->setText(m_recuerdo.estado);
}

void BarraLateral::proAgregarClick()
{
    // The right is tested here too, because the handler is public and can be reached without the
    // button, whose disabled state would otherwise stop it.
    if (!puedeCrearDocumentos())
        return;
    // Unlike the other openers this one leaves an open drop-down as it is.
    const bool estabaVisible = !m_plantillas->isHidden();
    ponerBajo(m_plantillas, m_agregar);
    m_plantillas->setVisible(!estabaVisible);
    if (!estabaVisible)
        m_plantillas->raise();
    // 4 is the code recorded while the template menu is open; a second click hides the menu and
    // returns the code to 0.
    m_desplegables->fijarVisibleMenuLista(estabaVisible ? 0 : 4);
}

void BarraLateral::proPendientesClick()
{
    if (!m_enlace)
        return;
    const QString h = data::sesion().ZUVGLvPacienteNoHistoria;
    {
        // The inner block ends the wait cursor before the modal window opens.
        const ui::CursorEspera espera;
        core::documentos().proDocumentos_proPUTarchivosEncontrado(false, h);
    }
    proVentanaModalMostrar(core::VentanaDocumentosPendientes, this);
    // The window may have taken up or deleted pending files: count again
    // from the folder rather than from what start-up found.
    Pendientes::proAPP_proRecuperacionCARGAR();
    quitarEnlace();
    // The window listed `h`'s files; the line counts the patient shown now,
    // which a request served meanwhile may have changed.
    proModuloPAC_proBarraPENDIENTES(data::sesion().ZUVGLvPacienteNoHistoria);
}

// A negative row means there is nothing to act on. The recent rows are the head of the session's
// list, so row 2 here is also row 2 of the documents grid.
void BarraLateral::recienteElegido()
{
    const int r = GridDocumentos::elegida(m_grid, m_llenando, *m_desplegables);
    if (r < 0)
        return;
    const ui::CursorEspera espera;
    // Null until establecerLista() is called; the document is shown all the same.
    if (m_lista)
        m_lista->seleccionar(r);
    m_llenando = true;
    // itemSelectionChanged fires only on a change, so clearing the selection lets the same row be
    // chosen again. The flag keeps the clearing itself from re-entering as a choice.
    m_grid->clearSelection();
    m_llenando = false;
    GridDocumentos::mostrar(m_grid, r, true);
}

bool BarraLateral::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonRelease && objeto == linea(4))
        proPendientesClick();
    return QFrame::eventFilter(objeto, evento);
}

// Presses that a child accepts, such as those on the button, do not arrive here.
void BarraLateral::mousePressEvent(QMouseEvent *evento)
{
    m_desplegables->cerrarAbierto();
    QFrame::mousePressEvent(evento);
}

} // namespace mainwindow
