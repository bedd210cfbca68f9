#include "mainwindow/APLwAPP.h"

#include "core/Lanzador.h"
#include "core/RuedaRaton.h"
#include "core/Servicios.h"
#include "data/Carpetas.h"
#include "data/Sesion.h"
#include "mainwindow/APLwAPPLogica.h"
#include "mainwindow/BarraDocumentosMenus.h"
#include "mainwindow/BarraLateral.h"
#include "mainwindow/Cierre.h"
#include "mainwindow/ComponentesAPP.h"
#include "mainwindow/ListaDocumentos.h"
#include "mainwindow/ListaDocumentosConsulta.h"
#include "mainwindow/Pendientes.h"
#include "mainwindow/Paleta.h"
#include "ui/Colores.h"
#include "ui/Iconos.h"
#include "ui/Plataforma.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QWindow>

#include <memory>

namespace
{

using Reloj = mainwindow::CursorEspera;

// An event filter made of a function, for the few controls whose mouse events
// the window handles itself.
class Filtro : public QObject
{
public:
    Filtro(QObject *padre, std::function<bool(QObject *, QEvent *)> f)
        : QObject(padre), m_f(std::move(f))
    {
    }
    bool eventFilter(QObject *o, QEvent *e) override { return m_f(o, e); }

private:
    std::function<bool(QObject *, QEvent *)> m_f;
};

// The filled shape behind the title bar: dark grey hatched with upward diagonals.
class FondoTitulo : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter g(this);
        g.fillRect(rect(), ui::vbColor(mainwindow::paleta::kGrisOscuro));
        g.fillRect(rect(), QBrush(ui::vbColor(0x555555), Qt::BDiagPattern));
    }
};

QString nombreCss(const QColor &c)
{
    return c.name(QColor::HexRgb);
}

QFrame *nuevoMarco(QWidget *padre, const QString &nombre, ui::ColorVB color = -1)
{
    auto *f = new QFrame(padre);
    f->setObjectName(nombre);
    f->setFrameShape(QFrame::NoFrame);
    if (color >= 0) {
        f->setAutoFillBackground(true);
        QPalette p = f->palette();
        p.setColor(QPalette::Window, ui::vbColor(color));
        f->setPalette(p);
    }
    return f;
}

// A flat button: back, hover back, text and hover text colours as VB numbers.
void aspectoBoton(QWidget *w, ui::ColorVB fondo, ui::ColorVB fondoEncima, ui::ColorVB texto,
                  ui::ColorVB textoEncima, const QString &extra = QString())
{
    if (!w)
        return;
    w->setStyleSheet(QString("QPushButton { background: %1; color: %3; border: none; %5 }"
                             "QPushButton:hover { background: %2; color: %4; }"
                             "QPushButton:disabled { color: #A9B3A0; }")
                         .arg(nombreCss(ui::vbColor(fondo)), nombreCss(ui::vbColor(fondoEncima)),
                              nombreCss(ui::vbColor(texto)), nombreCss(ui::vbColor(textoEncima)),
                              extra));
}

// The flat scroll bars of the two pages: a thin grey track and handle, no arrows.
QScrollBar *nuevaBarraPlana(QWidget *padre, const QString &nombre)
{
    auto *b = new QScrollBar(Qt::Vertical, padre);
    b->setObjectName(nombre);
    b->setRange(0, 100);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet("QScrollBar:vertical { background: #F4F4F4; border: none; margin: 0; }"
                     "QScrollBar::handle:vertical { background: #CDCDCD; min-height: 36px;"
                     " margin: 4px 5px; border-radius: 5px; }"
                     "QScrollBar::handle:vertical:hover { background: #ACD56E; }"
                     "QScrollBar::add-line, QScrollBar::sub-line { height: 0; border: none; }"
                     "QScrollBar::add-page, QScrollBar::sub-page { background: none; }");
    b->hide();
    return b;
}

QPushButton *nuevoBoton(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLabel *nuevaEtiqueta(QWidget *padre, const QString &nombre, const QString &texto,
                      Qt::Alignment alineacion = Qt::AlignCenter)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setAlignment(alineacion);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

QFont fuente(double puntos, bool negrita = false)
{
    QFont f(QStringLiteral("Open Sans"));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

using namespace mainwindow::paleta;

struct BotonMenu {
    const char *nombre;
    const char *texto;
    int grupo;
};

// The main menu, in the order shown; a new group starts after a thin rule.
const BotonMenu kMenu[] = {
    {"FormMenuBTN_Ayuda", "Ayuda, soporte y asistencia", 0},
    {"FormMenuBTN_Acerca", "Acerca de Clinara", 0},
    {"FormMenuBTN_Contraseña", "Contraseña", 1},
    {"FormMenuBTN_Preferencias", "Preferencias", 1},
    {"FormMenuBTN_QuitarInicio", "Quitar Inicio", 1},
    {"FormMenuBTN_DocumentosAdmin", "Documentos", 2},
    {"FormMenuBTN_DocumentosRecuperar", "Pendientes", 2},
    {"FormMenuBTN_PlantillasPrescripciones", "Prescripciones médicas", 2},
    {"FormMenuBTN_FomularioMedico", "Formulario médico", 2},
    {"FormMenuBTN_CIE10", "Clasificación CIE10", 2},
    {"FormMenuBTN_Entidades", "Entidades", 3},
    {"FormMenuBTN_Profesionales", "Profesionales", 3},
    {"FormMenuBTN_Usuarios", "Administrar usuarios", 3},
    {"FormMenuBTN_Opciones", "Opciones", 3},
    {"FormMenuBTN_Informes", "Informes", 3},
    {"FormMenuBTN_Respaldo", "Respaldo de seguridad", 3},
    {"FormMenuBTN_Salir", "Salir", 4},
};
constexpr double kMenuAncho = 4800;
constexpr double kMenuCabecera = 780;
constexpr double kMenuBoton = 390;
constexpr double kMenuRegla = 105;

// Window-level designed geometry of the controls the layout does not place.
const QRectF kVer1(210, 0, 2700, 690);
const QRectF kVer2(2910, 0, 3300, 690);
constexpr double kAltoItemVer = 480;

struct Columna {
    QString clave;
    QString titulo;
    bool visible;
};

void prepararGrid(QTableWidget *grid, const QVector<Columna> &columnas)
{
    if (!grid)
        return;
    grid->setColumnCount(columnas.size());
    for (int i = 0; i < columnas.size(); ++i) {
        auto *h = new QTableWidgetItem(columnas.at(i).titulo);
        h->setData(Qt::UserRole, columnas.at(i).clave);
        grid->setHorizontalHeaderItem(i, h);
        grid->setColumnHidden(i, !columnas.at(i).visible);
    }
}

} // namespace

// ---------------------------------------------------------------------------------
// Load

APLwAPP::APLwAPP(QWidget *parent) : QWidget(parent)
{
    setObjectName("APLwAPP");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle("Clinara");
    setFont(fuente(9));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::vbColor(kGrisMuyClaro));
    setPalette(p);

    // Controls in design order: later ones lie above earlier ones.
    construirBarraTitulo();
    construirBarraMenu();
    construirModulos();
    construirBarraLateral();

    m_formScroll = new QScrollBar(Qt::Vertical, this);
    m_formScroll->setObjectName("FormScroll");
    m_formScroll->setRange(0, 100);
    connect(m_formScroll, &QScrollBar::valueChanged, this, &APLwAPP::formScrollCambio);
    (new core::ZUVmMouseScroll(m_formScroll, this))->InitMouseWheel(m_formScroll);

    m_marcoSys = nuevoMarco(this, "APLwSysLB", 0xC0C0C0);
    m_marcoSys->hide();

    construirDesplegables();
    registrarCierres();
    escribirGeometrias();

    // Work area, with the top edge at 0 whatever the work area's top is.
    const QRect area = ui::plataforma().areaTrabajo(this);
    setGeometry(area.left(), 0, area.width(), area.height());
    ZUVLCvVentanaMaximizada = true;

    // Key preview and wheel routing for every control of the window.
    qApp->installEventFilter(this);

    m_diseno.formRecorrido = diseno::recorridoFormulario(m_diseno.g);

    m_componentes = new mainwindow::ComponentesAPP(*this);
}

APLwAPP::~APLwAPP()
{
    qApp->removeEventFilter(this);
}

void APLwAPP::construirBarraTitulo()
{
    auto *barra = nuevoMarco(this, "BarraTitulo", kGrisOscuro);
    auto *fondo = new FondoTitulo(barra);
    fondo->setObjectName("BarraTituloFondo");

    auto *menu = nuevoBoton(barra, "BarraTituloBTN_Menu", QString());
    menu->setIcon(QIcon(ui::Iconos::dibujarEn("icoFormMenu", QSize(24, 24), Qt::white)));
    menu->setIconSize(QSize(24, 24));
    menu->setToolTip("Menú (Ctrl + M)");
    aspectoBoton(menu, kGrisOscuro, 0x5F5F5F, kBlanco, kBlanco);
    connect(menu, &QPushButton::clicked, this, &APLwAPP::BarraTituloBTN_Menu_Click);

    m_titulo = nuevaEtiqueta(barra, "BarraTituloTXT", "CLINARA");
    m_titulo->setFont(fuente(11, true));
    m_titulo->setStyleSheet("color: white; letter-spacing: 3px;");

    auto *botones = nuevoMarco(barra, "BarraTituloBarraBTN");
    const char *nombres[] = {"BarraTituloBarraBTN_Min", "BarraTituloBarraBTN_Max",
                             "BarraTituloBarraBTN_Cerrar"};
    const char *iconos[] = {"icoFormMin", "icoFormMax", "icoFormClose"};
    for (int i = 0; i < 3; ++i) {
        auto *b = nuevoBoton(botones, nombres[i], QString());
        b->setIcon(QIcon(ui::Iconos::dibujarEn(iconos[i], QSize(24, 24), Qt::white)));
        b->setIconSize(QSize(24, 24));
        aspectoBoton(b, kGrisOscuro, i == 2 ? 0x2B39C0 : 0x5F5F5F, kBlanco, kBlanco);
        colocar(b, QRectF(i * 845, 0, 845, 600));
    }
    control<QPushButton>("BarraTituloBarraBTN_Min")->setToolTip("Minimizar");
    control<QPushButton>("BarraTituloBarraBTN_Max")->setToolTip("Maximizar o restaurar");
    control<QPushButton>("BarraTituloBarraBTN_Cerrar")->setToolTip("Cerrar");
    connect(control<QPushButton>("BarraTituloBarraBTN_Min"), &QPushButton::clicked, this,
            [this] { setWindowState(windowState() | Qt::WindowMinimized); });
    connect(control<QPushButton>("BarraTituloBarraBTN_Max"), &QPushButton::clicked, this, [this] {
        Reloj r;
        BarraTituloBarraBTN_Max_Click();
    });
    connect(control<QPushButton>("BarraTituloBarraBTN_Cerrar"), &QPushButton::clicked, this,
            &QWidget::close);

    // Drag, double click and the click that only closes the open drop-down.
    auto *filtro = new Filtro(this, [this, barra](QObject *o, QEvent *e) {
        const bool esTexto = o == m_titulo;
        if (e->type() == QEvent::MouseButtonPress) {
            auto *m = static_cast<QMouseEvent *>(e);
            if (m_desplegables.abierto())
                proAPP_proMenuListaCERRAR();
            const bool dentro = !esTexto || m->position().y() + m_titulo->y() <
                                                control("BarraTituloFondo")->height();
            if (m->button() == Qt::LeftButton && !ZUVLCvVentanaMaximizada && dentro &&
                windowHandle())
                windowHandle()->startSystemMove();
            return true;
        }
        if (e->type() == QEvent::MouseButtonDblClick) {
            if (esTexto && m_desplegables.abierto())
                proAPP_proMenuListaCERRAR();
            Reloj r;
            BarraTituloBarraBTN_Max_Click();
            return true;
        }
        Q_UNUSED(barra);
        return false;
    });
    barra->installEventFilter(filtro);
    fondo->installEventFilter(filtro);
    m_titulo->installEventFilter(filtro);
}

void APLwAPP::construirBarraMenu()
{
    auto *menu = nuevoMarco(this, "BarraMenu", kVerde);
    for (int i = 1; i <= 2; ++i) {
        auto *ver = nuevoBoton(menu, QString("BarraMenuVer(%1)").arg(i),
                               i == 1 ? "<módulo>" : "Todos los profesionales");
        ver->setFont(fuente(10, true));
        ver->setIcon(QIcon(ui::Iconos::dibujarEn("icoDownW", QSize(16, 16), Qt::white)));
        ver->setLayoutDirection(Qt::RightToLeft);
        aspectoBoton(ver, kVerde, kVerdeClaro, kBlanco, kBlanco, "padding: 0 12px;");
        colocar(ver, i == 1 ? kVer1 : kVer2);
        connect(ver, &QPushButton::clicked, this, [this, i] { BarraMenuVer_Click(i); });
    }
    control("BarraMenuVer(2)")->setEnabled(false);

    auto *filtro = nuevoMarco(menu, "BarraMenuFiltro", 0x5CB89B);
    auto *buscar = nuevoBoton(filtro, "BarraMenuBuscarBTN", "BUSCAR PACIENTE");
    buscar->setFont(fuente(10, true));
    buscar->setIcon(QIcon(ui::Iconos::dibujarEn("icoSearch", QSize(18, 18), Qt::white)));
    buscar->setIconSize(QSize(18, 18));
    buscar->setToolTip("Buscar paciente (Ctrl + B)");
    aspectoBoton(buscar, 0x5CB89B, 0x6CC8AB, kBlanco, kBlanco);
    connect(buscar, &QPushButton::clicked, this,
            [this] { m_componentes->BarraMenuBuscarBTN_Click(); });

    menu->installEventFilter(new Filtro(this, [this](QObject *, QEvent *e) {
        if (e->type() == QEvent::MouseButtonPress && m_desplegables.abierto())
            proAPP_proMenuListaCERRAR();
        return false;
    }));
}

void APLwAPP::construirModulos()
{
    // Patients module
    auto *pac = nuevoMarco(this, "ModuloPAC", kGrisMuyClaro);
    auto *pacEstado = nuevaEtiqueta(pac, "ModuloPAC_LBLEstado", "SIN INFORMACIÓN");
    pacEstado->setFont(fuente(12, true));
    pacEstado->setStyleSheet("color: #9A9A9A;");
    auto *nombre = new QLineEdit(pac);
    nombre->setObjectName("ModuloPAC_PacienteNombre");
    nombre->setReadOnly(true);
    nombre->setFrame(false);
    nombre->setFocusPolicy(Qt::NoFocus);
    nombre->setFont(fuente(15, true));
    nombre->setStyleSheet("background: transparent; color: #4F4F4F;");
    nuevoMarco(pac, "ModuloPAC_BRR", kVerde);
    auto *pacFrm = nuevoMarco(pac, "ModuloPAC_FRM", kBlanco);
    auto *pacImg = nuevaEtiqueta(pacFrm, "ModuloPAC_FRMimg", QString());
    pacImg->setPixmap(ui::Iconos::dibujar("imgEmblema", QSize(78, 78)));
    nuevoMarco(pacFrm, "ModuloPAC_Form", kBlanco);
    m_pacScroll = nuevaBarraPlana(pacFrm, "ModuloPAC_FRMscroll");
    connect(m_pacScroll, &QScrollBar::valueChanged, this, &APLwAPP::paginaPACcambio);

    // Documents module
    auto *doc = nuevoMarco(this, "ModuloDOC", kGrisMuyClaro);
    auto *docEstado = nuevaEtiqueta(doc, "ModuloDOC_LBLEstado", "SELECCIONE UN DOCUMENTO");
    docEstado->setFont(fuente(12, true));
    docEstado->setStyleSheet("color: #9A9A9A;");
    auto *docImg = nuevaEtiqueta(doc, "ModuloDOCimg", QString());
    docImg->setPixmap(ui::Iconos::dibujar("imgEmblema", QSize(78, 78)));
    auto *titulo =
        nuevaEtiqueta(doc, "ModuloDOC_LBLTitulo", "DOCUMENTOS", Qt::AlignLeft | Qt::AlignVCenter);
    titulo->setFont(fuente(15, true));
    titulo->setStyleSheet("color: #4F4F4F;");
    colocar(titulo, QRectF(210, 210, 6300, 495));
    nuevoMarco(doc, "ModuloDOC_BRR");
    // The page frame stays hidden until the viewer lays out a document.
    auto *docFrm = nuevoMarco(doc, "ModuloDOC_FRM", kBlanco);
    docFrm->hide();
    auto *docFrmImg = nuevaEtiqueta(docFrm, "ModuloDOC_FRMimg", QString());
    docFrmImg->setPixmap(ui::Iconos::dibujar("imgEmblema", QSize(78, 78)));
    nuevoMarco(docFrm, "ModuloDOC_DocPAG", kBlanco);
    m_docScroll = nuevaBarraPlana(docFrm, "ModuloDOC_FRMscroll");
    connect(m_docScroll, &QScrollBar::valueChanged, this, &APLwAPP::paginaDOCcambio);
    doc->hide();

    // A click on an empty part of a module closes the open drop-down and gives
    // FormScroll the focus, so that the wheel scrolls the page.
    auto *clic = new Filtro(this, [this](QObject *, QEvent *e) {
        if (e->type() == QEvent::MouseButtonPress) {
            if (m_desplegables.abierto())
                proAPP_proMenuListaCERRAR();
            m_formScroll->setFocus();
        }
        return false;
    });
    for (const char *n : {"ModuloPAC", "ModuloPAC_FRM", "ModuloPAC_Form", "ModuloDOC",
                          "ModuloDOC_FRM", "ModuloDOC_DocPAG"})
        control(n)->installEventFilter(clic);
}

void APLwAPP::construirBarraLateral()
{
    auto *lateral = nuevoMarco(this, "BarraLateral", 0xF0F0F0);
    nuevoMarco(lateral, "ModuloPACBarraL", 0xF0F0F0);
    auto *docL = nuevoMarco(lateral, "ModuloDOCBarraL", 0xF0F0F0);
    docL->hide();
    lateral->installEventFilter(new Filtro(this, [this](QObject *, QEvent *e) {
        if (e->type() == QEvent::MouseButtonPress && m_desplegables.abierto())
            proAPP_proMenuListaCERRAR();
        return false;
    }));
}

void APLwAPP::construirDesplegables()
{
    auto *imprimir = nuevoMarco(this, "FormMenuImprimir", kBlanco);
    imprimir->hide();

    for (int i = 1; i <= 2; ++i) {
        auto *lista = nuevoMarco(this, QString("BarraMenuVerLista(%1)").arg(i), kVerdeClaro);
        const QRectF boton = i == 1 ? kVer1 : kVer2;
        QStringList items;
        if (i == 1)
            items << "Paciente"
                  << "Documentos";
        else
            items << "<nombreprofesional>";
        for (int k = 0; k < items.size(); ++k) {
            const int indice = i == 1 ? k + 1 : k;
            auto *item = nuevoBoton(
                lista, QString("BarraMenuVerLista%1_Item(%2)").arg(i).arg(indice), items.at(k));
            item->setFont(fuente(10));
            aspectoBoton(item, kVerdeClaro, kVerde, kBlanco, kBlanco,
                         "text-align: left; padding-left: 14px;");
            colocar(item, QRectF(0, k * kAltoItemVer, boton.width(), kAltoItemVer));
            if (i == 1)
                connect(item, &QPushButton::clicked, this,
                        [this, indice] { BarraMenuVerLista1_Item_Click(indice); });
        }
        colocar(lista, QRectF(boton.left(), 0, boton.width(), items.size() * kAltoItemVer));
        lista->hide();
    }

    auto *buscar = nuevoMarco(this, "BarraMenuBuscar", 0x77E5B9);
    buscar->hide();

    construirMenuPrincipal();
}

void APLwAPP::construirMenuPrincipal()
{
    auto *menu = nuevoMarco(this, "FormMenu", kGrisOscuro);
    auto *usuario =
        nuevaEtiqueta(menu, "FormMenuTituloUsuario", QString(), Qt::AlignLeft | Qt::AlignVCenter);
    usuario->setFont(fuente(12, true));
    usuario->setStyleSheet(QString("color: %1;").arg(nombreCss(ui::vbColor(kVerde))));
    colocar(usuario, QRectF(300, 150, kMenuAncho - 450, 480));
    double y = kMenuCabecera;
    int grupo = 0;
    for (const BotonMenu &b : kMenu) {
        if (b.grupo != grupo) {
            auto *regla = new QFrame(menu);
            regla->setFrameShape(QFrame::HLine);
            regla->setStyleSheet("color: #5E5E5E;");
            colocar(regla, QRectF(300, y + 30, kMenuAncho - 600, 45));
            y += kMenuRegla;
            grupo = b.grupo;
        }
        auto *boton = nuevoBoton(menu, QString::fromUtf8(b.nombre), QString::fromUtf8(b.texto));
        boton->setFont(fuente(10));
        aspectoBoton(boton, kGrisOscuro, 0x5F5F5F, kBlanco, kBlanco,
                     "text-align: left; padding-left: 20px;");
        colocar(boton, QRectF(0, y, kMenuAncho, kMenuBoton));
        const QString nombre = boton->objectName();
        connect(boton, &QPushButton::clicked, this, [this, nombre] { FormMenuBTN_Click(nombre); });
        y += kMenuBoton;
    }
    colocar(menu, QRectF(0, 600, kMenuAncho, y + 120));
    menu->hide();
}

void APLwAPP::registrarCierres()
{
    auto ocultar = [this](const char *nombre) {
        if (QWidget *w = control(nombre))
            w->hide();
    };
    m_desplegables.alCerrar(Desplegables::MenuPrincipal, [=] { ocultar("FormMenu"); });
    m_desplegables.alCerrar(Desplegables::ListaVer, [this] {
        for (int i = 1; i <= 2; ++i) {
            aspectoBoton(control(QString("BarraMenuVer(%1)").arg(i)), kVerde, kVerdeClaro, kBlanco,
                         kBlanco, "padding: 0 12px;");
            control(QString("BarraMenuVerLista(%1)").arg(i))->hide();
        }
    });
    m_desplegables.alCerrar(Desplegables::BuscarPaciente, [=] { ocultar("BarraMenuBuscar"); });
    m_desplegables.alCerrar(Desplegables::ImprimirPaciente, [=] {
        aspectoBoton(control("ModuloPAC_BRRBTN(3)"), kBlanco, kBlanco, kVerde, kVerdeClaro);
        ocultar("FormMenuImprimir");
    });
}

void APLwAPP::colocar(QWidget *w, const QRectF &twips)
{
    if (w)
        w->setGeometry(ui::Twips::aPixeles(twips));
}

// ---------------------------------------------------------------------------------
// Interface preparation

void APLwAPP::ponerEnabled(const QString &nombre, bool activo)
{
    if (QWidget *w = control(nombre))
        w->setEnabled(activo);
}

bool APLwAPP::proIniciar_Interfaz()
{
    const data::Sesion &s = data::sesion();
    const bool normal = s.ZUVGLvSesionModo == 0;

    // 1. Hand cursor on every button.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setCursor(Qt::PointingHandCursor);

    // 2. Title-bar pictures.
    const struct {
        const char *boton, *clave;
    } titulo[] = {{"BarraTituloBTN_Menu", "icoFormMenu"},
                  {"BarraTituloBarraBTN_Cerrar", "icoFormClose"},
                  {"BarraTituloBarraBTN_Max", "icoFormMax"},
                  {"BarraTituloBarraBTN_Min", "icoFormMin"}};
    for (const auto &t : titulo)
        if (auto *b = control<QPushButton>(t.boton))
            b->setIcon(QIcon(ui::Iconos::dibujarEn(t.clave, QSize(24, 24), Qt::white)));

    // 3. The account's name heads the main menu.
    control<QLabel>("FormMenuTituloUsuario")->setText(s.ZUVGLvUsuarioNombre);

    // 4. Main-menu buttons by permission and kind of sign-in.
    ponerEnabled("FormMenuBTN_Usuarios", s.ZUVGLvPermisoUsuariosAcceso);
    ponerEnabled("FormMenuBTN_Contraseña", normal);
    ponerEnabled("FormMenuBTN_Preferencias", normal);
    ponerEnabled("FormMenuBTN_QuitarInicio",
                 QFileInfo(data::Carpetas::usuario() + "IS.zuvis").isFile());
    ponerEnabled("FormMenuBTN_Opciones", s.ZUVGLvPermisoConfiguracionAcceso);
    ponerEnabled("FormMenuBTN_Informes", s.ZUVGLvPermisoInformesAcceso);
    ponerEnabled("FormMenuBTN_Respaldo", s.ZUVGLvEquipoPrincipal && s.ZUVGLvPermisoRespaldoAcceso);
    ponerEnabled("FormMenuBTN_Entidades", s.ZUVGLvPermisoEntidadesAcceso);
    ponerEnabled("FormMenuBTN_Profesionales", s.ZUVGLvPermisoProfesionalesAcceso);
    ponerEnabled("FormMenuBTN_DocumentosAdmin", normal && s.ZUVGLvPermisoDocumentosClinicosAcceso);
    ponerEnabled("FormMenuBTN_DocumentosRecuperar", s.ZUVGLvPermisoDocumentosClinicosAcceso);
    ponerEnabled("FormMenuBTN_PlantillasPrescripciones", normal);
    ponerEnabled("FormMenuBTN_FomularioMedico", normal);
    ponerEnabled("FormMenuBTN_CIE10", normal);

    // 5. View switch and search.
    const bool algunModulo =
        s.ZUVGLvPermisoDocumentosClinicosAcceso || s.ZUVGLvPermisoPacientesAcceso;
    ponerEnabled("BarraMenuVer(1)", algunModulo);
    ponerEnabled("BarraMenuVerLista1_Item(1)", s.ZUVGLvPermisoPacientesAcceso);
    ponerEnabled("BarraMenuVerLista1_Item(2)", s.ZUVGLvPermisoDocumentosClinicosAcceso);
    ponerEnabled("BarraMenuVer(2)", false);
    ponerEnabled("BarraMenuBuscarBTN", algunModulo);

    // 6. Cursors, pictures and grid columns of the bars and panes.
    for (const char *n :
         {"BarraMenuBuscar_TXT", "BarraMenuBuscar_LSTfrm", "ModuloPACBarraL_LSTfrm",
          "ModuloDOCBarraL_LSTfrm", "ModuloPAC_FRMscroll", "ModuloDOC_FRMscroll",
          "ModuloPAC_Form_DocsAd_BTNRenameBTNfrm", "ModuloPAC_Form_DocsAd_BTNRenameBTNico"})
        if (QWidget *w = control(n))
            w->setCursor(Qt::PointingHandCursor);
    if (QWidget *w = control("ModuloPACBarraL_LBL(4)"))
        w->setProperty("iconoMouse", "curHand");
    if (auto *b = control<QPushButton>("ModuloPACBarraL_BTNagregarDoc"))
        b->setIcon(QIcon(ui::Iconos::dibujarEn("icoDownW", QSize(16, 16), Qt::white)));
    if (auto *b = control<QPushButton>("ModuloDOCBarraL_BuscadorBTN"))
        b->setIcon(
            QIcon(ui::Iconos::dibujarEn("icoErase", QSize(16, 16), QColor(0x80, 0x80, 0x80))));
    if (auto *b = control<QPushButton>("ModuloDOC_BRRBTN(1)"))
        b->setIcon(QIcon(ui::Iconos::dibujarEn("icoDownG", QSize(16, 16), ui::vbColor(kVerde))));
    if (QWidget *w = control("ModuloPAC_Form_DocsAd_InfoLBL"))
        w->setVisible(!s.ZUVGLvOpcAdjuntoModificar);
    if (QWidget *marco = control("ModuloPAC_FormMco"))
        if (QWidget *forma = control("ModuloPAC_Form"))
            marco->setGeometry(0, 0, forma->width(), forma->height());
    prepararGrid(control<QTableWidget>("BarraMenuBuscar_LST"),
                 {{"Nombre", QString(), true}, {"NoHIstoria", QString(), false}});
    const QVector<Columna> documentos = {
        {QString(), "Texto", true},   {QString(), "DocNo", false}, {QString(), "DocTBL", false},
        {QString(), "DocTTL", false}, {QString(), "Fecha", false}, {QString(), "Usuario", false}};
    prepararGrid(control<QTableWidget>("ModuloPACBarraL_LST"), documentos);
    prepararGrid(control<QTableWidget>("ModuloDOCBarraL_LST"), documentos);

    // 7. The new-document template menu.
    m_componentes->menuPlantillas()->proConstruir();

    // 8. Pending documents of the signed-in user.
    mainwindow::Pendientes::proAPP_proRecuperacionCARGAR();

    // 9. Drop-downs above the side bars, the main menu above everything.
    for (const char *n :
         {"ModuloDOCBarraL", "ModuloPACBarraL", "FormMenuImprimir", "BarraMenuVerLista(1)",
          "BarraMenuVerLista(2)", "FormMenuDOCS", "BarraMenuBuscar", "FormMenu"})
        if (QWidget *w = control(n))
            w->raise();

    // 10. Empty side bar and documents list.
    m_componentes->barraLateral()->proModuloPAC_proBarraLIMPIAR();
    m_componentes->listaDocumentos()->proModuloDOC_proListaLIMPIAR();

    // Toolbars stay out of sight until their module's component fills them.
    for (const char *n : {"ModuloPAC_BRR", "ModuloDOC_BRR"})
        if (QWidget *w = control(n))
            w->setVisible(!w->findChildren<QWidget *>().isEmpty());

    // 11. The first module the user may see, or the no-access panes.
    if (s.ZUVGLvPermisoPacientesAcceso) {
        BarraMenuVerLista1_Item_Click(1);
        core::moduloPacientes().proPAC_UI_Iniciar();
    } else {
        control("ModuloPAC_BRR")->hide();
        control("ModuloPAC_FRM")->hide();
        control<QLabel>("ModuloPAC_LBLEstado")->setText("SIN PERMISO DE ACCESO A LA INFORMACIÓN");
        if (s.ZUVGLvPermisoDocumentosClinicosAcceso) {
            BarraMenuVerLista1_Item_Click(2);
        } else {
            control("ModuloDOC_BRR")->hide();
            control("ModuloDOC_FRM")->hide();
            control<QLabel>("ModuloDOC_LBLEstado")
                ->setText("SIN PERMISO DE ACCESO A LOS DOCUMENTOS");
            control<QPushButton>("BarraMenuVer(1)")->setText("Paciente");
            control("ModuloPAC")->show();
            control("ModuloPACBarraL")->show();
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------
// Drop-downs, main menu, view switch

void APLwAPP::proAPP_proMenuListaCERRAR()
{
    m_desplegables.cerrar();
}

bool APLwAPP::alternarDesplegable(int codigo, QWidget *marco, const QPointF &posicionTwips)
{
    if (!marco)
        return false;
    marco->move(ui::Twips::aPixeles(posicionTwips.x()), ui::Twips::aPixeles(posicionTwips.y()));
    return m_desplegables.alternar(
        codigo, [marco] { return !marco->isHidden(); },
        [marco](bool ver) {
            marco->setVisible(ver);
            if (ver)
                marco->raise();
        },
        codigo != Desplegables::PlantillasBarra);
}

void APLwAPP::BarraTituloBTN_Menu_Click()
{
    Reloj r;
    QWidget *boton = control("BarraTituloBTN_Menu");
    const QRectF b = ui::Twips::dePixeles(boton->geometry());
    alternarDesplegable(Desplegables::MenuPrincipal, control("FormMenu"),
                        QPointF(b.left(), b.top() + b.height()));
}

void APLwAPP::BarraMenuVer_Click(int indice)
{
    Reloj r;
    QWidget *boton = control(QString("BarraMenuVer(%1)").arg(indice));
    const QRectF b = ui::Twips::dePixeles(boton->geometry());
    const QRectF menu = ui::Twips::dePixeles(control("BarraMenu")->geometry());
    const bool ver = alternarDesplegable(
        Desplegables::ListaVer, control(QString("BarraMenuVerLista(%1)").arg(indice)),
        QPointF(b.left() + menu.left(), b.top() + menu.top() + b.height()));
    if (ver)
        aspectoBoton(boton, kVerdeClaro, kVerdeClaro, kBlanco, kBlanco, "padding: 0 12px;");
}

void APLwAPP::BarraMenuVerLista1_Item_Click(int indice)
{
    if (m_desplegables.abierto())
        proAPP_proMenuListaCERRAR();
    Reloj r;
    data::Sesion &s = data::sesion();
    auto *ver1 = control<QPushButton>("BarraMenuVer(1)");
    auto *ver2 = control<QPushButton>("BarraMenuVer(2)");
    if (auto *item = control<QPushButton>(QString("BarraMenuVerLista1_Item(%1)").arg(indice)))
        ver1->setText(item->text());
    if (indice == 1 && s.ZUVGLvModuloVisible != 1) {
        s.ZUVGLvModuloVisible = 1;
        ver2->setText("Todos los profesionales");
        control("ModuloPAC")->show();
        control("ModuloPACBarraL")->show();
        control("ModuloDOC")->hide();
        control("ModuloDOCBarraL")->hide();
        proFormScroll_Sincronizar();
    } else if (indice == 2 && s.ZUVGLvModuloVisible != 2) {
        s.ZUVGLvModuloVisible = 2;
        if (s.ZUVGLvPrefDCExclusividad)
            ver2->setText(s.ZUVGLvUsuarioNombre);
        control("ModuloPAC")->hide();
        control("ModuloPACBarraL")->hide();
        control("ModuloDOC")->show();
        control("ModuloDOCBarraL")->show();
        proFormScroll_Sincronizar();
    }
    if (m_formScroll->isVisible())
        m_formScroll->setFocus();
}

void APLwAPP::FormMenuBTN_Click(const QString &nombre)
{
    static const QHash<QString, int> codigos = {
        {"FormMenuBTN_Ayuda", 1},
        {"FormMenuBTN_Acerca", 2},
        {"FormMenuBTN_Contraseña", 4},
        {"FormMenuBTN_Entidades", 5},
        {"FormMenuBTN_Preferencias", 8},
        {"FormMenuBTN_Usuarios", 9},
        {"FormMenuBTN_DocumentosAdmin", 11},
        {"FormMenuBTN_PlantillasPrescripciones", 15},
        {"FormMenuBTN_FomularioMedico", 16},
        {"FormMenuBTN_CIE10", 17},
    };
    if (codigos.contains(nombre)) {
        proVentanaModalMostrar(codigos.value(nombre));
    } else if (nombre == "FormMenuBTN_Opciones") {
        core::documentos().APLwOpciones_TabBoton_Click(2);
        proVentanaModalMostrar(core::VentanaOpciones);
    } else if (nombre == "FormMenuBTN_DocumentosRecuperar") {
        core::documentos().proDocumentos_proPUTarchivosEncontrado(false, QString());
        proVentanaModalMostrar(core::VentanaDocumentosPendientes);
    } else if (nombre == "FormMenuBTN_Salir") {
        close();
    } else if (nombre == "FormMenuBTN_Informes" || nombre == "FormMenuBTN_Respaldo" ||
               nombre == "FormMenuBTN_QuitarInicio") {
        if (m_desplegables.abierto())
            proAPP_proMenuListaCERRAR();
        if (nombre == "FormMenuBTN_Informes")
            m_componentes->FormMenuBTN_Informes_Click();
        else if (nombre == "FormMenuBTN_Respaldo")
            m_componentes->FormMenuBTN_Respaldo_Click();
        else
            m_componentes->FormMenuBTN_QuitarInicio_Click();
    }
}

QRect APLwAPP::rectanguloTwips() const
{
    return ui::Twips::dePixeles(geometry());
}

void APLwAPP::proVentanaModalMostrar(int codigo)
{
    Reloj r;
    Q_EMIT ventanaSolicitada(codigo);
    const QRect area = rectanguloTwips();
    core::proVentanaModalMostrar(core::CodigoVentana(codigo), area.x(), area.y(), area.width(),
                                 area.height());
}

// ---------------------------------------------------------------------------------
// Title bar

void APLwAPP::BarraTituloBarraBTN_Max_Click()
{
    if (ZUVLCvVentanaMaximizada) {
        setGeometry(
            ui::Twips::aPixeles(diseno::ventanaRestaurada(
                ui::Twips::dePixeles(ui::plataforma().areaPantalla(this)))));
        ZUVLCvVentanaMaximizada = false;
    } else {
        setGeometry(ui::plataforma().areaTrabajo(this));
        ZUVLCvVentanaMaximizada = true;
    }
}

void APLwAPP::marcoBajo(const QWidget *ventana)
{
    if (!ventana)
        return;
    const QRect global = ventana->frameGeometry();
    m_marcoSys->setGeometry(QRect(mapFromGlobal(global.topLeft()), global.size()));
    m_marcoSys->raise();
    m_marcoSys->show();
}

void APLwAPP::ponerTitulo(const QString &titulo)
{
    setWindowTitle(titulo);
    m_titulo->setText(titulo.toUpper());
    const QRectF antes = ui::Twips::dePixeles(m_titulo->geometry());
    const double ancho = ui::Twips::dePixeles(m_titulo->sizeHint().width() + 20);
    colocar(m_titulo, QRectF(antes.left(), 120, ancho, 330));
    proDiseno();
}

// ---------------------------------------------------------------------------------
// Layout and scrolling

void APLwAPP::leerGeometrias()
{
    for (auto it = m_diseno.g.begin(); it != m_diseno.g.end(); ++it)
        if (QWidget *w = control(it.key()))
            it.value() = ui::Twips::dePixeles(w->geometry());
    m_diseno.pacScroll.valor = m_pacScroll->value();
    m_diseno.docScroll.valor = m_docScroll->value();
    m_diseno.formScroll.valor = m_formScroll->value();
    m_diseno.moduloVisible = data::sesion().ZUVGLvModuloVisible;
}

void APLwAPP::escribirGeometrias()
{
    for (auto it = m_diseno.g.cbegin(); it != m_diseno.g.cend(); ++it)
        if (QWidget *w = control(it.key()))
            w->setGeometry(ui::Twips::aPixeles(it.value()));
}

void APLwAPP::ajustarBarras()
{
    const struct {
        QScrollBar *barra;
        const diseno::Barra &estado;
        bool mostrar;
    } barras[] = {{m_pacScroll, m_diseno.pacScroll, true},
                  {m_docScroll, m_diseno.docScroll, true},
                  {m_formScroll, m_diseno.formScroll, false}};
    for (const auto &b : barras) {
        const QSignalBlocker bloqueo(b.barra);
        b.barra->setRange(0, b.estado.maximo);
        b.barra->setPageStep(b.estado.cambioGrande);
        b.barra->setSingleStep(qMax(1, b.estado.cambioPequeno));
        b.barra->setValue(b.estado.valor);
        if (b.mostrar)
            b.barra->setVisible(b.estado.visible);
    }
}

void APLwAPP::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    proDiseno();
}

void APLwAPP::proDiseno()
{
    if (!isVisible() || isMinimized() || m_disenando)
        return;
    m_disenando = true;
    Reloj r;
    leerGeometrias();
    diseno::aplicar(m_diseno, ui::Twips::dePixeles(width()), ui::Twips::dePixeles(height()));
    escribirGeometrias();
    ajustarBarras();
    m_disenando = false;
}

void APLwAPP::Form_Resize_MODULODOC_FRMSCROLL()
{
    leerGeometrias();
    diseno::relayDocumento(m_diseno);
    escribirGeometrias();
    ajustarBarras();
}

void APLwAPP::proFormScroll_Sincronizar()
{
    m_diseno.pacScroll.valor = m_pacScroll->value();
    m_diseno.docScroll.valor = m_docScroll->value();
    m_diseno.moduloVisible = data::sesion().ZUVGLvModuloVisible;
    diseno::sincronizar(m_diseno);
    const QSignalBlocker bloqueo(m_formScroll);
    m_formScroll->setRange(0, m_diseno.formScroll.maximo);
    m_formScroll->setPageStep(m_diseno.formScroll.cambioGrande);
    m_formScroll->setSingleStep(qMax(1, m_diseno.formScroll.cambioPequeno));
    m_formScroll->setValue(m_diseno.formScroll.valor);
}

void APLwAPP::paginaPACcambio(int valor)
{
    m_diseno.pacScroll.valor = valor;
    m_formScroll->setValue(valor);
    QRectF &pagina = m_diseno["ModuloPAC_Form"];
    pagina.moveTop(diseno::topePagina(valor, m_diseno.formRecorrido));
    colocar(control("ModuloPAC_Form"), pagina);
}

void APLwAPP::paginaDOCcambio(int valor)
{
    m_diseno.docScroll.valor = valor;
    m_formScroll->setValue(valor);
    QRectF &pagina = m_diseno["ModuloDOC_DocPAG"];
    if (QWidget *w = control("ModuloDOC_DocPAG"))
        pagina = ui::Twips::dePixeles(w->geometry());
    pagina.moveTop(diseno::topePagina(valor, m_diseno.docRecorrido));
    colocar(control("ModuloDOC_DocPAG"), pagina);
}

void APLwAPP::formScrollCambio(int valor)
{
    const int modulo = data::sesion().ZUVGLvModuloVisible;
    m_diseno.formScroll.valor = valor;
    if (modulo == 1 && !m_pacScroll->isHidden())
        m_pacScroll->setValue(valor);
    else if (modulo == 2 && !m_docScroll->isHidden())
        m_docScroll->setValue(valor);
}

bool APLwAPP::ruedaAPP(QWheelEvent *evento)
{
    // One notch is one small step of FormScroll, whichever page is shown.
    std::unique_ptr<QEvent> copia(evento->clone());
    QCoreApplication::sendEvent(m_formScroll, copia.get());
    return true;
}

// ---------------------------------------------------------------------------------
// Activation, keys, closing

void APLwAPP::changeEvent(QEvent *evento)
{
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    // Back from minimised: everything is laid out again.
    if (evento->type() == QEvent::WindowStateChange && !isMinimized())
        proDiseno();
}

void APLwAPP::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // The first size arrives before the window counts as visible.
    proDiseno();
}

void APLwAPP::Form_Activate()
{
    Reloj r;
    if (!isMinimized() && y() != 0)
        move(x(), 0);
    m_marcoSys->hide();
    const QString h = data::sesion().ZUVGLvPacienteNoHistoria;
    switch (servirRefresco(data::sesion())) {
    case Recarga::Documentos:
        mainwindow::ConsultaDocumentos::proBD_GETdocumentos(h, this);
        m_componentes->barraLateral()->proModuloPAC_proBarraCARGAR(h);
        m_componentes->listaDocumentos()->proModuloDOC_proListaCARGAR();
        break;
    case Recarga::Pendientes:
        m_componentes->barraLateral()->proModuloPAC_proBarraPENDIENTES(h);
        break;
    case Recarga::Nada:
        break;
    }
}

void APLwAPP::mousePressEvent(QMouseEvent *evento)
{
    if (m_desplegables.abierto())
        proAPP_proMenuListaCERRAR();
    QWidget::mousePressEvent(evento);
}

bool APLwAPP::teclaAPP(QKeyEvent *evento)
{
    // Nothing typed in this window ever receives an apostrophe.
    if (evento->text() == QLatin1String("'"))
        return true;
    const auto habilitado = [this](const QString &nombre) {
        QWidget *w = control(nombre);
        // A search box that is not installed does not hold the search back.
        return w ? w->isEnabled() : nombre == QLatin1String("BarraMenuBuscar_TXT");
    };
    const AccionAtajo a =
        atajoAPP(evento->key(), evento->modifiers(), habilitado, m_desplegables.abierto());
    switch (a.tipo) {
    case AccionAtajo::Ninguna:
    case AccionAtajo::Nada:
        return false;
    case AccionAtajo::Ventana:
        // Consumed: once the window has come and gone the focus may be
        // elsewhere, and the key must not reach this filter a second time.
        proVentanaModalMostrar(a.codigo);
        return true;
    case AccionAtajo::Terminar:
        close();
        return true;
    case AccionAtajo::CerrarDesplegable:
        proAPP_proMenuListaCERRAR();
        return false;
    case AccionAtajo::MenuPrincipal:
        BarraTituloBTN_Menu_Click();
        return false;
    case AccionAtajo::Pendientes:
        core::documentos().proDocumentos_proPUTarchivosEncontrado(false, QString());
        proVentanaModalMostrar(a.codigo);
        return true;
    case AccionAtajo::Buscar:
        control<QPushButton>("BarraMenuBuscarBTN")->click();
        return false;
    }
    return false;
}

bool APLwAPP::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::Wheel)
        return QWidget::eventFilter(objeto, evento);
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w || w->window() != this)
        return QWidget::eventFilter(objeto, evento);

    if (tipo == QEvent::KeyPress) {
        // Seen once, at the control that receives it first (the focus widget,
        // or the window itself when nothing has the focus).
        QWidget *foco = QApplication::focusWidget();
        if (w != (foco && foco->window() == this ? foco : this))
            return false;
        return teclaAPP(static_cast<QKeyEvent *>(evento));
    }

    // Wheel over the visible module's page (not over a control that scrolls itself).
    const int modulo = data::sesion().ZUVGLvModuloVisible;
    QWidget *frm = control(modulo == 2 ? "ModuloDOC" : "ModuloPAC");
    if (!frm || !(frm == w || frm->isAncestorOf(w)))
        return false;
    for (QWidget *p = w; p && p != frm; p = p->parentWidget())
        if (qobject_cast<QAbstractScrollArea *>(p) || qobject_cast<QAbstractSlider *>(p) ||
            qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p))
            return p == m_pacScroll || p == m_docScroll
                       ? ruedaAPP(static_cast<QWheelEvent *>(evento))
                       : false;
    return ruedaAPP(static_cast<QWheelEvent *>(evento));
}

bool APLwAPP::proTerminar()
{
    if (m_cerrando)
        return true;
    CierreGuardado cierre;
    cierre.agregar([] { return core::moduloPacientes().proPAC_FormDatos_ConfirmarSalir(); });
    cierre.agregar([] { return RegistroEditores::instancia().confirmarCierre(); });
    if (!cierre.consultar())
        return false;
    m_cerrando = true;
    escribirPreferenciaImpCentro(data::sesion(), this);
    ui::plataforma().terminar(0);
    return true;
}

void APLwAPP::closeEvent(QCloseEvent *evento)
{
    if (m_cerrando || proTerminar())
        evento->accept();
    else
        evento->ignore();
}
