/*
 * Builds the documents toolbar and runs its three buttons. Buttons 1 and 3 each toggle a menu
 * owned elsewhere, while button 2 sends the shown document to the editor. The open menu is tracked
 * by a code in Desplegables, and each action first closes whatever is open there. The menus and
 * Desplegables are stored as plain pointers, so they must outlive the toolbar's use of them.
 */
#include "mainwindow/BarraDocumentos.h"

#include "ui/CursorEspera.h"
#include "ui/Iconos.h"

#include "data/Sesion.h"
#include "mainwindow/BarraDocumentosMenus.h"
#include "mainwindow/BarraDocumentosServicios.h"
#include "mainwindow/Paleta.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

namespace mainwindow
{

using namespace paleta;

BarraDocumentos::BarraDocumentos(Desplegables *desplegables, MenuPlantillas *plantillas,
                                 MenuImprimir *imprimir, QWidget *parent)
    : QFrame(parent), m_desplegables(desplegables), m_plantillas(plantillas), m_imprimir(imprimir)
{
    setObjectName("ModuloDOC_BRR");
    auto *capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    const QStringList textos = {"Agregar nuevo documento  ", "Abrir", "Imprimir"};
    // Indices start at 1, as in the object names, while m_botones starts at 0; boton() subtracts
    // the one.
    for (int i = 1; i <= textos.size(); ++i) {
        auto *b = new QPushButton(textos.at(i - 1), this);
        b->setObjectName(QString("ModuloDOC_BRRBTN(%1)").arg(i));
        b->setCursor(Qt::PointingHandCursor);
        // The buttons start disabled and this class does not enable them; that is left to its
        // users through boton().
        b->setEnabled(false);
        capa->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { proBotonClick(i); });
        m_botones.append(b);
    }
    capa->addStretch();
    aspecto(1, false);
    aspecto(3, false);
}

void BarraDocumentos::aspecto(int indice, bool abierto)
{
    QPushButton *b = boton(indice);
    // A new style sheet resolves the button's font again, from the style's
    // default: the button keeps the font it was laid out with, or its width
    // changes and the toolbar's buttons move.
    const QFont fuente = b->font();
    if (abierto)
        aspectoBoton(b, kVerde, kBlanco, kBlanco);
    else
        aspectoBoton(b, indice == 1 ? kGrisMuyClaro : kBlanco, kVerde, kVerdeClaro);
    b->setFont(fuente);
    if (indice == 1)
        b->setIcon(ui::Iconos::icono("ico16x16", abierto ? "icoDownW" : "icoDownG"));
    // The look doubles as state: abierto() reads this property back, so the open look should be
    // set only through this method.
    b->setProperty("abierto", abierto);
}

bool BarraDocumentos::abierto(int indice) const
{
    // boton() gives null for an index out of range, which counts as not open.
    return boton(indice) && boton(indice)->property("abierto").toBool();
}

void BarraDocumentos::cerrar(int codigo)
{
    // 5 is the template menu under button 1 and 7 the print menu under button 3; other codes
    // change nothing here.
    if (codigo == 5) {
        aspecto(1, false);
        m_plantillas->hide();
    } else if (codigo == 7) {
        aspecto(3, false);
        m_imprimir->hide();
    }
}

void BarraDocumentos::proBotonClick(int indice)
{
    if (indice == 1 || indice == 3)
        desplegar(indice);
    else if (indice == 2)
        abrirDocumento();
}

void BarraDocumentos::desplegar(int indice)
{
    ui::CursorEspera espera;
    QWidget *menu = indice == 1 ? static_cast<QWidget *>(m_plantillas) : m_imprimir;
    const int codigo = indice == 1 ? 5 : 7;
    // This is read before closing, since closing hides the menu. Read afterwards, it would be
    // false, and a second click would reopen the menu instead of closing it.
    const bool estabaVisible = !menu->isHidden();
    m_desplegables->cerrarAbierto();
    if (estabaVisible)
        return; // the closing routine has hidden it and given the closed look
    // The button is disabled without the right, and the action checks it too.
    const data::Sesion &s = data::sesion();
    if (indice == 1 ? !puedeCrearDocumentos() : !s.ZUVGLvPermisoDocumentosClinicosImprimir)
        return;
    // The menu is placed and sized while still hidden, so it does not appear in its old place
    // first.
    ponerBajo(menu, boton(indice));
    menu->show();
    menu->raise();
    // The code is set after cerrarAbierto, which resets it to 0. For the print menu, 7 is also
    // what makes its options act on the document and not on the patient.
    m_desplegables->fijarVisibleMenuLista(codigo);
    aspecto(indice, true);
}

void BarraDocumentos::abrirDocumento()
{
    ui::CursorEspera espera;
    m_desplegables->cerrarAbierto();
    const data::Sesion &s = data::sesion();
    // Document number 0 means that none is shown, so there is nothing to open.
    if (s.ZUVGLvDocMostradoNo == 0 || !s.ZUVGLvPermisoDocumentosClinicosAcceso)
        return;
    ParametrosEditor p;
    // Process 2 goes with the number of an existing document; the template menu uses 1 and passes
    // a template instead.
    p.inProceso = 2;
    p.inPacienteNombre = s.ZUVGLvPacienteNombre;
    p.inPacienteNoKX = s.ZUVGLvPacienteNoHistoria;
    p.inDocumentoTitulo = s.ZUVGLvDocMostradoTitulo;
    p.inDocumentoNombre = s.ZUVGLvDocMostradoTabla;
    p.inMOSTRANDO_DocumentoNo = s.ZUVGLvDocMostradoNo;
    core::editorDocumentos().proFormUI_Inicializar(p);
}

} // namespace mainwindow
