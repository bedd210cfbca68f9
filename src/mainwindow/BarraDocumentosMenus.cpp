/*
 * Holds the toolbar's two drop-down menus and the helpers that style and place them.
 * MenuPlantillas builds its buttons from a delimited string in the session, and a click turns the
 * button's tag into parameters for the document editor. MenuImprimir has fixed options, and the
 * drop-down code tells it whether to print the patient form or the shown document. Both click
 * handlers close the menu first and then check the session's permissions again before acting.
 */
#include "mainwindow/BarraDocumentosMenus.h"

#include "core/RuedaRaton.h"
#include "data/Sesion.h"
#include "mainwindow/BarraDocumentosServicios.h"
#include "ui/CursorEspera.h"
#include "ui/Emergente.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace mainwindow
{

namespace
{
const QString kSeparador = QStringLiteral("¶");
constexpr int kAltoItem = 36;   // 540 twips
constexpr int kMargen = 6;      // 90 twips
constexpr int kAnchoMenu = 250; // 3720 twips and its margins
} // namespace

void aspectoBoton(QPushButton *boton, ui::ColorVB fondo, ui::ColorVB texto, ui::ColorVB textoEncima)
{
    // Disabled, its caption takes the grey of every other disabled button:
    // the colours of its own would look the same either way.
    const QColor apagado =
        QApplication::palette(boton).color(QPalette::Disabled, QPalette::ButtonText);
    // The hover rule repeats background %1, so under the mouse only the caption changes colour.
    boton->setStyleSheet(QString("QPushButton { background-color: %1; color: %2; border: none; "
                                 "text-align: left; padding: 4px 8px; }"
                                 "QPushButton:hover { background-color: %1; color: %3; }"
                                 "QPushButton:disabled { color: %4; }")
                             .arg(ui::vbColor(fondo).name(), ui::vbColor(texto).name(),
                                  ui::vbColor(textoEncima).name(), apagado.name()));
    // The raw colour numbers are also kept as properties, so they can be read back without parsing
    // the style sheet.
    boton->setProperty("colorFondo", fondo);
    boton->setProperty("colorTexto", texto);
}

void ponerBajo(QWidget *menu, QWidget *boton)
{
    const QPoint global = boton->mapToGlobal(QPoint(0, boton->height()));
    QWidget *padre = menu->parentWidget();
    // A menu with a parent is positioned in the parent's coordinates, one without in screen
    // coordinates.
    menu->move(padre ? padre->mapFromGlobal(global) : global);
    // The height is fitted after the move because ajustarAlto reads the menu's y(). The window
    // check comes last, so that it sees the final size.
    if (auto *plantillas = qobject_cast<MenuPlantillas *>(menu))
        plantillas->ajustarAlto();
    ui::mantenerDentroDeVentana(menu);
}

bool puedeCrearDocumentos()
{
    const data::Sesion &s = data::sesion();
    // The general right to create is enough in any session mode; the CrearRespaldo right counts
    // only in mode 1.
    return (s.ZUVGLvPermisoDocumentosClinicosCrearRespaldo && s.ZUVGLvSesionModo == 1) ||
           s.ZUVGLvPermisoDocumentosClinicosCrear;
}

// The list is flat, three parts per item: the title, then two parts joined again into the tag.
QVector<MenuPlantillas::Item> MenuPlantillas::items(const QString &lista)
{
    QVector<Item> r;
    const QStringList e = lista.split(kSeparador);
    // An incomplete group at the end is dropped: with five parts, the first three make an item and
    // the other two are ignored. An empty list gives no items.
    for (int i = 0; i + 2 < e.size(); i += 3)
        r.append({e.at(i), e.at(i + 1) + kSeparador + e.at(i + 2)});
    return r;
}

MenuPlantillas::MenuPlantillas(Desplegables *desplegables, QWidget *parent)
    : QFrame(parent), m_desplegables(desplegables)
{
    setObjectName("FormMenuDOCS");
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto *capa = new QVBoxLayout(this);
    // The box line lies inside the frame's height: with it the items and the
    // foot fill n x 540 + 90 twips exactly, so nothing is left to scroll.
    capa->setContentsMargins(0, 0, 0, kMargen - 2 * frameWidth());
    capa->setSpacing(0);
    m_desplazable = new QScrollArea(this);
    m_desplazable->setFrameShape(QFrame::NoFrame);
    m_desplazable->setWidgetResizable(true);
    m_desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_desplazable->verticalScrollBar()->setSingleStep(kAltoItem);
    m_contenido = new QWidget(m_desplazable);
    auto *capaItems = new QVBoxLayout(m_contenido);
    capaItems->setContentsMargins(0, 0, 0, 0);
    capaItems->setSpacing(0);
    // This stretch stays last in the layout and keeps the items packed at the top; proConstruir
    // inserts in front of it.
    capaItems->addStretch();
    m_desplazable->setWidget(m_contenido);
    capa->addWidget(m_desplazable);
    // One item per wheel notch, as every scrolling area of the program.
    auto *rueda = new core::ZUVmMouseScroll(m_desplazable->verticalScrollBar(), this);
    rueda->InitMouseWheel(m_desplazable->viewport());
    hide();
    resize(kAnchoMenu, 0);
}

int MenuPlantillas::altoNatural() const
{
    // Three items need 3 x 36 + 6 = 114 pixels; an empty menu gets 0, without the margin.
    return m_items.isEmpty() ? 0 : int(m_items.size()) * kAltoItem + kMargen;
}

void MenuPlantillas::ajustarAlto()
{
    int alto = altoNatural();
    // The menu may not pass the parent's bottom edge: in a parent 600 high, a menu at y 500 gets
    // at most 100 and scrolls the rest. One starting below the edge gets 0, not a negative height.
    if (const QWidget *padre = parentWidget())
        alto = qMax(0, qMin(alto, padre->height() - y()));
    resize(kAnchoMenu, alto);
}

void MenuPlantillas::proConstruir()
{
    // The old buttons are deleted at once, which also takes them out of the layout. For that
    // reason this must not run from inside an item's own click.
    qDeleteAll(m_items);
    m_items.clear();
    // Without the right to create, the menu is left empty and its height becomes 0.
    if (puedeCrearDocumentos()) {
        for (const Item &it : items(data::sesion().ZUVGLvPlantillasMenu)) {
            // n is the item's position in m_items; the object name and the click handler both use
            // it, so buttons must be appended in this order.
            const int n = m_items.size();
            auto *b = new QPushButton(it.titulo, m_contenido);
            b->setObjectName(QString("FormMenuDOCS_Item(%1)").arg(n));
            b->setProperty("Tag", it.tag);
            b->setFixedHeight(kAltoItem);
            b->setCursor(Qt::PointingHandCursor);
            b->setFlat(true);
            auto *capaItems = static_cast<QVBoxLayout *>(m_contenido->layout());
            // The last layout entry is the stretch, so count - 1 puts each item just before it:
            // the first at 0, the second at 1.
            capaItems->insertWidget(capaItems->count() - 1, b);
            connect(b, &QPushButton::clicked, this, [this, n] { proItemClick(n); });
            m_items.append(b);
        }
    }
    resize(kAnchoMenu, altoNatural());
}

void MenuPlantillas::proItemClick(int n)
{
    m_desplegables->cerrarAbierto();
    const data::Sesion &s = data::sesion();
    QPushButton *b = item(n);
    // The right is checked again because the menu may have been built earlier, and a new document
    // also needs a current patient.
    if (!b || !puedeCrearDocumentos() || s.ZUVGLvPacienteNoHistoria.isEmpty())
        return;
    core::editorDocumentos().proFormUI_Inicializar(parametrosItem(n));
}

// Only gathers the values and opens nothing, so it can be called without side effects. An unknown
// n leaves title, name and template empty.
core::ParametrosEditor MenuPlantillas::parametrosItem(int n) const
{
    const data::Sesion &s = data::sesion();
    QPushButton *b = item(n);
    const QStringList partes = b ? b->property("Tag").toString().split(kSeparador) : QStringList();
    ParametrosEditor p;
    p.inProceso = 1;
    p.inPacienteNombre = s.ZUVGLvPacienteNombre;
    p.inPacienteNoKX = s.ZUVGLvPacienteNoHistoria;
    p.inDocumentoTitulo = b ? b->text() : QString();
    // The tag holds what items() joined: "A¶B" gives A as the document name and B as the template.
    p.inDocumentoNombre = partes.value(0);
    p.inCREANDO_DocumentoPlantilla = partes.value(1);
    return p;
}

MenuImprimir::MenuImprimir(Desplegables *desplegables, QWidget *parent)
    : QFrame(parent), m_desplegables(desplegables)
{
    setObjectName("FormMenuImprimir");
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(1, 1, 1, 1);
    capa->setSpacing(0);
    const QStringList textos = {"Ver en pantalla", "Escoger impresora",
                                "Imprimir en la impresora actual"};
    for (int k = 1; k <= textos.size(); ++k) {
        auto *b = new QPushButton(textos.at(k - 1), this);
        b->setObjectName(QString("FormMenuImprimirOPT(%1)").arg(k));
        b->setFixedHeight(kAltoItem);
        b->setCursor(Qt::PointingHandCursor);
        b->setFlat(true);
        capa->addWidget(b);
        // k is captured by value, so each button keeps its own option number after the loop ends.
        connect(b, &QPushButton::clicked, this, [this, k] { proOpcionClick(k); });
        m_opciones.append(b);
    }
    resize(kAnchoMenu, textos.size() * kAltoItem + 2);
    hide();
}

void MenuImprimir::proOpcionClick(int k)
{
    // The code is read before closing, since closing sets it to 0.
    const int codigo = m_desplegables->ZUVLCvVisibleMenuLista();
    m_desplegables->cerrarAbierto();
    // The two flags encode the options: 1 gives view only, 2 asks for the dialog, and 3 leaves
    // both false for direct printing.
    const bool vista = k == 1;
    const bool dialogo = k == 2;
    const data::Sesion &s = data::sesion();
    // One menu serves two places, and the code tells them apart: 6 prints the patient form, 7 the
    // shown document. With any other code the click only closes the menu.
    if (codigo == 6) {
        if (s.ZUVGLvPermisoPacientesImprimir)
            core::moduloPacientes().proPAC_FormDatos_Imprimir(vista, dialogo);
    } else if (codigo == 7) {
        // Besides the right to print, a document must be shown; number 0 means none.
        if (s.ZUVGLvPermisoDocumentosClinicosImprimir && s.ZUVGLvDocMostradoNo != 0) {
            ui::CursorEspera espera;
            core::visorDocumentos().proModuloDOC_proDocPUTimprimir(
                vista, dialogo, s.ZUVGLvDocMostradoTitulo, s.ZUVGLvDocMostradoPacienteNoHistoria,
                s.ZUVGLvDocMostradoFecha, s.ZUVGLvDocMostradoUsuario);
        }
    }
}

} // namespace mainwindow
