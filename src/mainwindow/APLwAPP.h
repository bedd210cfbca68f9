#pragma once

#include "mainwindow/Diseno.h"
#include "mainwindow/Menus.h"

#include <QFrame>
#include <QPointer>
#include <QVector>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QScrollBar;

namespace mainwindow
{
class ComponentesAPP;
}

// The program's main window. It is the frame of everything the signed-in user
// does: drawn title bar, main menu, menu bar with the view switch and the
// patient search button, the patients module (ModuloPAC) and the documents
// module (ModuloDOC) sharing one rectangle, the side bar (BarraLateral) and the
// drop-downs. The modules' contents are built by their own components inside
// the frames named below (see instalarComponentesAPP), which reach each other
// directly through ComponentesAPP, and the patient module through its
// interface (core::moduloPacientes()).
//
// Frames, by object name, that the components fill:
//   ModuloPAC_BRR, ModuloPAC_Form       patient toolbar and form page
//   ModuloDOC_BRR, ModuloDOC_DocPAG     documents toolbar and stored-document page
//   ModuloPACBarraL, ModuloDOCBarraL    the two side bars
//   BarraMenuBuscar                     patient search drop-down
//   FormMenuImprimir                    print menu
class APLwAPP : public QWidget
{
    Q_OBJECT

public:
    // Form_Load: builds the window hidden, sized to the desktop work area.
    explicit APLwAPP(QWidget *parent = nullptr);
    ~APLwAPP() override;

    // --- Members other windows and components use ---------------------------------
    // True while the window fills the work area.
    bool ZUVLCvVentanaMaximizada = false;
    // Scroll travel of the patient form page and of the stored-document page, twips.
    double ZUVLCvFormRecorrido() const { return m_diseno.formRecorrido; }
    double ZUVLCvDocRecorrido() const { return m_diseno.docRecorrido; }
    // Code of the open drop-down, 0 when none.
    int ZUVLCvVisibleMenuLista() const { return m_desplegables.codigo(); }

    mainwindow::ComponentesAPP *componentes() const { return m_componentes; }
    Desplegables &desplegables() { return m_desplegables; }
    QScrollBar *FormScroll() const { return m_formScroll; }
    // A control of the window by object name ("BarraMenuVer(1)", "ModuloPAC_FRM", ...).
    template <typename T = QWidget> T *control(const QString &nombre) const
    {
        return findChild<T *>(nombre);
    }

    // --- Procedures ----------------------------------------------------------------
    // proIniciar_Interfaz: dresses the window for the signed-in user (permissions,
    // menus, template menu, grids, first module). Called once before the first show.
    bool proIniciar_Interfaz();

    // proAPP_proMenuListaCERRAR: closes the open drop-down.
    void proAPP_proMenuListaCERRAR();
    // Opens or closes drop-down `codigo` with its frame's top-left corner at
    // `posicionTwips` (window coordinates). The side bar's add-document button
    // (code 4) leaves another open drop-down visible; every other opener closes it.
    bool alternarDesplegable(int codigo, QWidget *marco, const QPointF &posicionTwips);

    // Module switch: 1 patients, 2 documents.
    void BarraMenuVerLista1_Item_Click(int indice);
    // Re-lays the stored-document page's scroll bar after its height changed.
    void Form_Resize_MODULODOC_FRMSCROLL();
    void proFormScroll_Sincronizar();

    // Activation: serves the pending refresh code, then leaves 7.
    void Form_Activate();
    // Opens a window code through the launcher with this window's rectangle.
    void proVentanaModalMostrar(int codigo);
    // The guarded shut-down: the patient form's question and every open editor's
    // close prompt; then the preference write-back and the end of the program.
    // False when something kept the window open.
    bool proTerminar();
    // The click of BarraTituloBarraBTN_Max: work area <-> centred 19200 x 9000 twips.
    void BarraTituloBarraBTN_Max_Click();
    // The window's caption and the drawn title (upper case), e.g. on a backup copy.
    void ponerTitulo(const QString &titulo);
    // `APLwSysLB`: the grey frame moved to the screen rectangle of `ventana`
    // (a secondary window), brought to the front and shown.
    void marcoBajo(const QWidget *ventana);

    // The window's rectangle in twips, as passed to the launcher.
    QRect rectanguloTwips() const;
    // Layout state of the last pass (geometry in twips, scroll bars).
    const diseno::Estado &diseno() const { return m_diseno; }

Q_SIGNALS:
    // A window code was asked of the launcher (also when no launcher is installed).
    void ventanaSolicitada(int codigo);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;

private:
    void construirBarraTitulo();
    void construirBarraMenu();
    void construirModulos();
    void construirBarraLateral();
    void construirDesplegables();
    void construirMenuPrincipal();
    void registrarCierres();

    void proDiseno(); // the layout pass
    void leerGeometrias();
    void escribirGeometrias();
    void ajustarBarras();
    void paginaPACcambio(int valor);
    void paginaDOCcambio(int valor);
    void formScrollCambio(int valor);

    void BarraTituloBTN_Menu_Click();
    void BarraMenuVer_Click(int indice);
    void FormMenuBTN_Click(const QString &nombre);
    bool teclaAPP(QKeyEvent *evento);
    bool ruedaAPP(QWheelEvent *evento);
    void ponerEnabled(const QString &nombre, bool activo);
    void colocar(QWidget *w, const QRectF &twips);

    mainwindow::ComponentesAPP *m_componentes = nullptr;
    Desplegables m_desplegables;
    diseno::Estado m_diseno;
    QScrollBar *m_formScroll = nullptr;
    QScrollBar *m_pacScroll = nullptr;
    QScrollBar *m_docScroll = nullptr;
    QLabel *m_titulo = nullptr;
    QFrame *m_marcoSys = nullptr; // APLwSysLB
    bool m_cerrando = false;
    bool m_disenando = false;
};
