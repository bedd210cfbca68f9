/*
 * Runs the window where document structures are listed, opened, laid out, saved, printed, exported
 * and imported. m_proceso steers it: 0 is nothing open, 1 a new structure, 2 a stored one.
 * Choosing a list row goes through proFormDatos_Cerrar, which may ask to save, and then
 * proFormDatos_Mostrar, which clears the window, reads the store, fills the field model m_campos
 * and has the page load. guardar goes the other way: it takes the model's records, adds the page's
 * values as defaults when wanted, checks them, writes them and reopens the structure. m_cambios
 * says whether there is work to ask about before it is dropped.
 */
#include "structures/APLwDocumentosAdmin.h"

#include "core/ErrorRegistro.h"
#include "core/Lanzador.h"
#include "core/OfertaRepetido.h"
#include "core/PanelModulo.h"
#include "core/PreguntaCambios.h"
#include "core/Regional.h"
#include "core/RegistroAusente.h"
#include "core/Textos.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "structures/Almacen.h"
#include "structures/ArchivoEstructura.h"
#include "structures/AspectoPanel.h"
#include "structures/Controles.h"
#include "structures/MenuAgregarCampo.h"
#include "structures/ModeloCampos.h"
#include "structures/PanelCampoCFG.h"
#include "structures/PanelCampos.h"
#include "structures/PlantillaDocumento.h"
#include "structures/RevisionLlenado.h"
#include "structures/VistaPreviaEstructura.h"
#include "ui/AjusteTexto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/CursorEspera.h"
#include "ui/Emergente.h"
#include "ui/FocoCampos.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

namespace structures
{

namespace
{

constexpr int kBarraTitulo = 600;
constexpr int kListaAncho = 5100;
constexpr int kSeparadorY = 2040;
constexpr int kBotonesAlto = 1080;
constexpr int kBuscarAlto = 1080;

QFrame *marco(QWidget *padre, const char *nombreObjeto)
{
    auto *f = new QFrame(padre);
    f->setObjectName(nombreObjeto);
    return f;
}

QString lineas(const QStringList &l)
{
    return l.join("\r\n");
}

} // namespace

// The order matters: proFormUI_Configurar may start a new structure at once, which clears m_campos
// and every widget that construir makes, so both have to exist by then.
APLwDocumentosAdmin::APLwDocumentosAdmin(QWidget *padre) : VentanaSecundaria(padre)
{
    setObjectName(kVentanaEstructuras);
    setTitulo("Documentos");
    setWindowTitle("Documentos");
    setDescartarApostrofo(true);
    setMantenerMarco(true);
    setFont(ui::fuente("Open Sans", 9.75));
    botonCerrar()->setToolTip("Ctrl + Q");
    m_campos = new ModeloCampos(this);
    construir();
    proFormUI_Configurar();
}

APLwDocumentosAdmin::~APLwDocumentosAdmin() = default;

// Installs only a factory: the window is made when the launcher is asked for it, and whoever opens
// it needs no knowledge of this class.
void APLwDocumentosAdmin::registrar()
{
    core::instalarVentana(core::VentanaDocumentosAdmin,
                          [](QWidget *padre) { return new APLwDocumentosAdmin(padre); });
}

// The steps depend on each other: the panels take the page and the height of its area from
// construirPagina, and m_panelConfiguracion, made last, is what resizeEvent tests to know that the
// window is complete.
void APLwDocumentosAdmin::construir()
{
    // Placement: the whole screen width, from 3 % of its height, 93 % high;
    // never smaller than the least window size, whose page then scrolls.
    const QRect pantalla = ui::Twips::dePixeles(ui::plataforma().areaPantalla(this));
    const int ancho = qMax(pantalla.width(), ui::Twips::dePixeles(ui::kAnchoMinimoVentana));
    const int alto =
        qMax(int(pantalla.height() * 0.93), ui::Twips::dePixeles(ui::kAltoMinimoVentana));
    // On a screen 1080 pixels high, at 15 twips a pixel, the area is 16200 twips: the window is
    // 15066 high and starts 486 twips, 32 pixels, from the top.
    setTamanoTwips(ancho, alto);
    move(0, ui::Twips::aPixeles(pantalla.height() * 0.03));

    construirLista();
    construirEncabezado();
    construirPagina();
    construirBotones();
    construirPaneles();
}

void APLwDocumentosAdmin::construirLista()
{
    const int alto = ui::Twips::dePixeles(height()) - kBarraTitulo;
    m_listaMarco = marco(this, "ListaDatosMarco");
    ui::Twips::colocar(m_listaMarco, 0, kBarraTitulo, kListaAncho, alto);
    m_listaFrm = marco(m_listaMarco, "ListaDatosFRM");
    ui::Twips::colocar(m_listaFrm, 0, 0, kListaAncho, alto - kBuscarAlto);
    m_listaDatos = new ui::Rejilla(m_listaFrm);
    m_listaDatos->setObjectName("ListaDatos");
    ui::Twips::colocar(m_listaDatos, 0, 0, kListaAncho, alto - kBuscarAlto);

    m_buscarFrm = marco(m_listaMarco, "ListaDatosBuscarFRM");
    ui::Twips::colocar(m_buscarFrm, 0, alto - kBuscarAlto, kListaAncho, kBuscarAlto);
    m_buscarMarco = marco(m_buscarFrm, "ListaDatosBuscarMCO");
    ui::Twips::colocar(m_buscarMarco, 240, 300, kListaAncho - 480, 480);
    colorBorde(m_buscarMarco, ui::paleta::kGrisBorde);
    m_buscar = new QLineEdit(m_buscarFrm);
    m_buscar->setObjectName("ListaDatosBuscarTXT");
    m_buscar->setMaxLength(50);
    m_buscar->setToolTip("Ctrl + B");
    m_buscar->setFrame(false);
    ui::Twips::colocar(m_buscar, 300, 360, kListaAncho - 1080, 360);
    m_buscarBorrar = boton(m_buscarFrm, "ListaDatosBuscarBTN", QString());
    imagen(m_buscarBorrar, "ico16x16", "icoErase");
    ui::Twips::colocar(m_buscarBorrar, kListaAncho - 720, 345, 390, 390);
    m_buscarBorrar->hide();

    // Runs for each change of the text, so the list narrows as the user types. Blanks alone count
    // as no filter and show no clear button.
    connect(m_buscar, &QLineEdit::textChanged, this, [this](const QString &texto) {
        if (!m_menuVisible.isEmpty())
            proMenu_Cerrar();
        m_buscarBorrar->setVisible(!texto.trimmed().isEmpty());
        const ui::CursorEspera espera;
        proFormUI_ListaDatosFiltrar(texto.trimmed());
    });
    // clear() fires textChanged, and it is that handler which lists everything again; here only
    // the focus is added.
    connect(m_buscarBorrar, &QPushButton::clicked, this, [this] {
        m_buscar->clear();
        m_buscar->setFocus();
        m_buscarBorrar->hide();
    });
    connect(m_listaDatos, &ui::Rejilla::seleccionCambiada, this, [this](int fila, int) {
        if (!m_menuVisible.isEmpty())
            proMenu_Cerrar();
        // Grid rows with data start at 1, so zero or less means that no structure was chosen.
        if (fila <= 0)
            return;
        const ui::CursorEspera espera;
        // The key is taken now: a save asked for below reloads the list.
        const QString clave = m_listaDatos->celda(fila, "DataKey");
        // When the user chooses to stay, nothing is loaded and the page keeps its work. The call
        // after it then moves the mark back from the clicked row to the structure still shown.
        if (proFormDatos_Cerrar())
            proFormDatos_Mostrar("Documento", clave);
        // The row drawn chosen is the structure shown, wherever a save
        // asked for above relisted it; none for a new one, or for one gone
        // from the store as it was read.
        m_listaDatos->volverAFilaDe(m_ausente ? QString() : m_cargado[1]);
    });
}

// The three header inputs share one index through the title, border, text and required arrays: 0
// is the title, 1 the internal name, 2 the state. Object names count from 1, so index 2 is the
// third item. Other methods rely on these positions.
void APLwDocumentosAdmin::construirEncabezado()
{
    for (int i = 0; i < 3; ++i) {
        auto *t = new QLabel(this);
        t->setObjectName(nombreArreglo("ItemTitulo", i + 1));
        m_requerido[i] = true;
        m_itemTitulo[i] = t;
        m_itemBorde[i] = marco(this, nombreArreglo("ItemBorde", i + 1).toUtf8().constData());
        auto *e = new QLineEdit(this);
        e->setObjectName(nombreArreglo("ItemText", i + 1));
        e->setFrame(false);
        e->setMaxLength(30);
        // Makes the & in the label a shortcut that moves the focus to this input.
        t->setBuddy(e);
        m_itemText[i] = e;
    }
    m_itemText[1]->setToolTip("Crear similar a: DocumentoHistoriaClinica");
    // The state is not typed: a click on its picture changes it, handled in eventFilter.
    m_itemText[2]->setReadOnly(true);
    m_itemImagen = new QLabel(this);
    m_itemImagen->setObjectName(nombreArreglo("ItemImagen", 3));
    m_itemImagen->setCursor(ui::Iconos::cursor());
    m_botonOpciones = boton(this, "BotonOpciones", "Opciones");
    m_botonPaneles = boton(this, "BotonPaneles", "Paneles");
    colocarEncabezado();

    conectarEncabezado();

    const int ancho = ui::Twips::dePixeles(width());

    m_separador = marco(this, "FormSeparador");
    m_separador->setFrameShape(QFrame::HLine);
    ui::Twips::colocar(m_separador, kListaAncho, kSeparadorY, ancho - kListaAncho, 15);
}

// The header row: title, internal name and state from the list column on, the
// Paneles and Opciones buttons at the window's right edge. A window too narrow
// for the designed widths takes what is missing from the title and the
// internal name alike (the state keeps room for "No disponible" and its
// icon); a caption that no longer fits is cut, whole in its tooltip.
void APLwDocumentosAdmin::colocarEncabezado()
{
    static const char *const titulos[3] = {"&Título", "&Nombre interno del documento (Tabla)",
                                           "Estado"};
    constexpr int kSeparacion = 240;
    const int ancho = ui::Twips::dePixeles(width());
    const int opciones = ancho - (2010 + 18);
    const int paneles = opciones - (2010 + 120);
    int anchos[3] = {4800, 4800, 2700};
    const int izquierda = kListaAncho + kSeparacion;
    // How far the three columns would run into the Paneles button. With a window 20400 twips wide
    // that button starts at 16242 and the columns need 18240, so 1998 are missing and title and
    // name go from 4800 to 3801 each. Halves are rounded up so that an odd shortfall is covered
    // too.
    const int falta =
        izquierda + anchos[0] + anchos[1] + anchos[2] + 2 * kSeparacion + 120 - paneles;
    if (falta > 0) {
        anchos[0] -= (falta + 1) / 2;
        anchos[1] -= (falta + 1) / 2;
    }
    int x = izquierda;
    for (int i = 0; i < 3; ++i) {
        ui::Twips::colocar(m_itemTitulo[i], x, 780, anchos[i], 300);
        ui::mostrarRecortado(*m_itemTitulo[i], QString::fromUtf8(titulos[i]));
        ui::Twips::colocar(m_itemBorde[i], x, 1140, anchos[i], 480);
        ui::Twips::colocar(m_itemText[i], x + 60, 1200, anchos[i] - (i == 2 ? 600 : 120), 360);
        x += anchos[i] + kSeparacion;
    }
    // After the loop x lies one gap past the third column, so the gap is taken off first; the
    // picture then fits in the 600 twips its input was left short.
    ui::Twips::colocar(m_itemImagen, x - kSeparacion - 540, 1155, 480, 480);
    ui::Twips::colocar(m_botonOpciones, opciones, 1140, 2010, 480);
    ui::Twips::colocar(m_botonPaneles, paneles, 1140, 2010, 480);
}

void APLwDocumentosAdmin::construirPagina()
{
    const int ancho = ui::Twips::dePixeles(width());
    const int alto = ui::Twips::dePixeles(height());
    m_documentoFrm = marco(this, "DocumentoFRM");
    fondoBlanco(m_documentoFrm);
    ui::Twips::colocar(m_documentoFrm, kListaAncho, kSeparadorY + 15, ancho - kListaAncho,
                       alto - (kSeparadorY + 15 + kBotonesAlto));
    // The page comes from a factory and gets this window as its host, so this class does not name
    // the concrete page it lays out.
    m_pagina = fabricaPaginaDiseno().crearPagina(*this, m_documentoFrm);
    ui::Twips::mover(m_pagina, 90, 360);
    m_scroll = new QScrollBar(Qt::Vertical, m_documentoFrm);
    m_scroll->setObjectName("DocumentoPAGscroll");
    // The vertical bar runs in percent of the travel, whatever the page's height, and
    // DocumentoPAGscroll_Arriba turns that into twips. The horizontal bar below holds twips
    // directly, so the two values cannot be used alike.
    m_scroll->setRange(0, 100);
    m_scroll->hide();
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int valor) {
        ui::Twips::mover(m_pagina, ui::Twips::dePixeles(m_pagina->x()),
                         DocumentoPAGscroll_Arriba(valor, m_desplazamiento));
    });
    m_scrollH = new QScrollBar(Qt::Horizontal, m_documentoFrm);
    m_scrollH->setObjectName("DocumentoPAGscrollH");
    m_scrollH->setRange(0, 0);
    m_scrollH->hide();
    // Moves only across: the present top is read back from the page so that the vertical position
    // is kept.
    connect(m_scrollH, &QScrollBar::valueChanged, this, [this](int valor) {
        ui::Twips::mover(m_pagina, m_izquierda - valor, ui::Twips::dePixeles(m_pagina->y()));
    });
}

// Gives the page's top in twips. At 0 it is the 360 margin; with a travel of 3000, a value of 50
// gives 360 - 1500 = -1140 and a value of 100 gives -2640. The travel is the one
// proFormUI_ScrollAjustar last worked out.
int DocumentoPAGscroll_Arriba(int valor, int desplazamiento)
{
    return 360 - int(core::redondearPar(double(valor) * desplazamiento / 100));
}

void APLwDocumentosAdmin::construirBotones()
{
    const int ancho = ui::Twips::dePixeles(width());
    const int alto = ui::Twips::dePixeles(height());
    m_botonesFrm = marco(this, "BotonesFRM");
    ui::Twips::colocar(m_botonesFrm, kListaAncho, alto - kBotonesAlto, ancho - kListaAncho,
                       kBotonesAlto);
    // Holds the address of the member pointer, not the pointer, because the loop below creates the
    // button and stores it there. `ayuda` may be null for a button without a tooltip.
    struct Definicion {
        ui::BotonPlano **boton;
        const char *nombre;
        const char *texto;
        const char *ayuda;
        int izquierda;
    };
    const int anchoBarra = ancho - kListaAncho;
    const Definicion botones[] = {
        {&m_botonAgregar, "BotonAgregar", "Crear nuevo documento", "Ctrl + A", 240},
        {&m_botonImprimir, "BotonImprimir", "Imprimir", "Ctrl + I", 2880},
        {&m_botonAgregarCampo, "BotonAgregarCampo", "Agregar campo", nullptr, 4560},
        {&m_botonGuardar, "BotonGuardar", "Guardar", "Ctrl + G", anchoBarra - (2010 + 510)},
    };
    for (const Definicion &d : botones) {
        *d.boton = boton(m_botonesFrm, d.nombre, QString::fromUtf8(d.texto));
        if (d.ayuda)
            (*d.boton)->setToolTip(d.ayuda);
        ui::Twips::colocar(*d.boton, d.izquierda, 300, d.boton == &m_botonAgregar ? 2520 : 1560,
                           480);
    }
    // Visible only while a new structure is made.
    ui::Twips::colocar(m_botonAgregarCampo, 4560, 240, MenuAgregarCampo::kAncho, 600);
    m_botonAgregarCampo->setColores(
        ui::vbColor(ui::paleta::kGrisCarbon), ui::vbColor(ui::paleta::kGrisCarbon),
        ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
    m_botonAgregarCampo->hide();
    connect(m_botonAgregarCampo, &QPushButton::clicked, this,
            &APLwDocumentosAdmin::BotonAgregarCampo_Click);
    connect(m_botonAgregar, &QPushButton::clicked, this, [this] {
        if (!m_menuVisible.isEmpty())
            proMenu_Cerrar();
        const ui::CursorEspera espera;
        // False means that the user stayed with the present work or that its save did not succeed,
        // so no new structure replaces it.
        if (proFormDatos_Cerrar())
            proFormDatos_Nuevo();
    });
    connect(m_botonGuardar, &QPushButton::clicked, this, [this] {
        if (!m_menuVisible.isEmpty())
            proMenu_Cerrar();
        const ui::CursorEspera espera;
        proFormDatos_Guardar();
    });
    connect(m_botonImprimir, &QPushButton::clicked, this, [this] {
        // This menu is not tracked in m_menuVisible, so proMenu_Cerrar does not reach it and the
        // button has to toggle it itself.
        if (m_menuImprimir->isVisible()) {
            m_menuImprimir->hide();
            return;
        }
        // The button belongs to the bar and the menu to the window, so the position is translated
        // first. The menu opens upwards, its bottom on the button's top, since the bar lies at the
        // foot of the window.
        const QPoint arriba = m_botonesFrm->mapTo(this, m_botonImprimir->pos());
        m_menuImprimir->move(arriba.x(), arriba.y() - m_menuImprimir->height());
        ui::mantenerDentroDeVentana(m_menuImprimir);
        m_menuImprimir->raise();
        m_menuImprimir->show();
    });

    // Pop-up menus.
    auto menu = [this](QFrame **f, const char *nombreMenu, const char *nombreBoton,
                       ui::BotonPlano **botones, const QStringList &textos, QWidget *padre) {
        *f = marco(padre, nombreMenu);
        fondoBlanco(*f);
        // Entries are stacked 480 twips apart and the frame takes the height of them all: three
        // entries give 1440. The caller's array must have room for as many buttons as there are
        // texts.
        for (int i = 0; i < textos.size(); ++i) {
            botones[i] = boton(*f, nombreArreglo(nombreBoton, i + 1), textos.at(i));
            ui::Twips::colocar(botones[i], 0, i * 480, 3000, 480);
        }
        ui::Twips::colocar(*f, 0, 0, 3000, 480 * int(textos.size()));
        (*f)->hide();
    };
    menu(&m_menuPaneles, "BotonPanelesMenu", "BotonPanelesMenuBTN", m_menuPanelesBtn,
         {"Campos", "Plantillas", "Configuración del campo"}, this);
    menu(&m_menuOpciones, "BotonOpcionesMenu", "BotonOpcionesMenuBTN", m_menuOpcionesBtn,
         {"Importar documento", "Exportar documento"}, this);
    menu(&m_menuImprimir, "BotonImprimirOpciones", "BotonImprimirOpcionesBTN", m_menuImprimirBtn,
         {"Ver en pantalla", "Escoger impresora", "Imprimir en la impresora actual"}, this);
    m_menuAgregarCampo = new MenuAgregarCampo(this);

    for (ui::BotonPlano *b : {m_botonPaneles, m_botonOpciones})
        b->setColores(ui::vbColor(ui::paleta::kCasiBlanco), ui::vbColor(ui::paleta::kBlancoHumo),
                      b->colorTexto(), b->colorTextoEncima());
    connect(m_botonPaneles, &QPushButton::clicked, this,
            [this] { alternarMenu(m_menuPaneles, "MenuPaneles"); });
    connect(m_botonOpciones, &QPushButton::clicked, this,
            [this] { alternarMenu(m_menuOpciones, "MenuOpciones"); });
    // elegirPanel counts its panels from 1, in the order of these entries: fields, templates,
    // field configuration.
    for (int i = 0; i < 3; ++i)
        connect(m_menuPanelesBtn[i], &QPushButton::clicked, this,
                [this, i] { elegirPanel(i + 1); });
    connect(m_menuOpcionesBtn[0], &QPushButton::clicked, this, [this] {
        proMenuOpciones_Ocultar();
        const ui::CursorEspera espera;
        // "No" drops the changes only with an import that takes their place:
        // a cancelled dialog or a refused file leaves them to be saved, or
        // asked about on leaving.
        if (proFormDatos_Seguir())
            proFormDatos_Importar();
    });
    connect(m_menuOpcionesBtn[1], &QPushButton::clicked, this, [this] {
        proMenuOpciones_Ocultar();
        const ui::CursorEspera espera;
        proFormDatos_Exportar();
    });
    // Entry 0 is the preview, entry 1 prints after the printer dialog and entry 2 prints straight
    // away; `i == 1` carries that choice. The check comes first, so with nothing open or a header
    // input empty no output is started.
    for (int i = 0; i < 3; ++i)
        connect(m_menuImprimirBtn[i], &QPushButton::clicked, this, [this, i] {
            m_menuImprimir->hide();
            if (!proFormDatos_Verificar())
                return;
            const QString titulo = m_itemText[0]->text();
            if (i == 0) {
                // The window steps aside for the preview and comes back as it
                // was (modal); QWidget's own hide keeps its modal run going.
                QWidget::setVisible(false);
                proDocumento_Imprimir(true, false, titulo);
                QWidget::setVisible(true);
            } else {
                proDocumento_Imprimir(false, i == 1, titulo);
            }
        });
}

void APLwDocumentosAdmin::construirPaneles()
{
    // The three panels share this one rectangle at the right edge. elegirPanel shows at most one
    // of them, and proFormUI_Distribuir narrows the page area while one is open.
    const QRect area(ui::Twips::dePixeles(width()) - kPanelAncho, kSeparadorY + 15, kPanelAncho,
                     ui::Twips::dePixeles(m_documentoFrm->height()));
    m_panelCampos = new PanelCampos(*this, *m_pagina, this);
    connect(m_panelCampos, &PanelCampos::configuracionPedida, this, [this] { elegirPanel(3); });
    m_panelPlantillas = new PanelPlantillas(*this, this);
    m_panelConfiguracion = new PanelCampoCFG(*this, *m_pagina, this);
    connect(m_panelConfiguracion, &PanelCampoCFG::menuCerrar, this, [this] {
        if (!m_menuVisible.isEmpty())
            proMenu_Cerrar();
    });
    for (QFrame *p :
         std::initializer_list<QFrame *>{m_panelCampos, m_panelPlantillas, m_panelConfiguracion}) {
        fondoBlanco(p);
        ui::Twips::colocar(p, area.x(), area.y(), area.width(), area.height());
        p->hide();
    }
}

// Finishes what construir made: pictures, grid columns, stacking order, the list's content and the
// starting state. It ends either with a new structure or with the header locked, according to the
// account's permission.
void APLwDocumentosAdmin::proFormUI_Configurar()
{
    // Pictures and pointers.
    imagen(botonCerrar(), "ico24x24", "icoFormClose");
    for (QWidget *w :
         {static_cast<QWidget *>(m_listaMarco), static_cast<QWidget *>(m_itemImagen),
          static_cast<QWidget *>(m_panelCampos), static_cast<QWidget *>(m_panelPlantillas)})
        w->setCursor(ui::Iconos::cursor());

    // Grid columns.
    m_listaDatos->quitarColumnas();
    m_listaDatos->setImagenes(ui::Iconos::lista("ico48x48"));
    // DataKey carries the internal name, which the selection handler reads back to open the
    // structure; DataValue shows the title.
    m_listaDatos->agregarColumna("DataKey", QString(), Qt::AlignLeft | Qt::AlignVCenter, -1, 0,
                                 false);
    const int valor = m_listaDatos->agregarColumna("DataValue");
    m_listaDatos->setColumnaEstirada(valor);

    // Stacking.
    m_pagina->raise();
    m_scroll->raise();
    // Each raise() puts its widget above the earlier ones, so the order of this list is the
    // stacking: panels first, then the button bar, then the menus, which must cover them.
    for (QWidget *w :
         {static_cast<QWidget *>(m_panelConfiguracion), static_cast<QWidget *>(m_panelCampos),
          static_cast<QWidget *>(m_panelPlantillas), static_cast<QWidget *>(m_botonesFrm),
          static_cast<QWidget *>(m_menuPaneles), static_cast<QWidget *>(m_menuOpciones),
          static_cast<QWidget *>(m_menuImprimir), static_cast<QWidget *>(m_menuAgregarCampo)})
        w->raise();

    // Two steps: the first reads the store into m_lista, the second copies the matching rows into
    // the grid. With the first alone the grid would stay as it was.
    proFormUI_ListaDatosCargarBD();
    proFormUI_ListaDatosFiltrar(QString());

    const bool configura = data::sesion().ZUVGLvPermisoConfiguracionAcceso;
    m_botonAgregar->setEnabled(configura);
    // Until a structure is opened or started there is nothing to print, save
    // or lay out: a new structure or a stored one enables what it allows.
    m_botonImprimir->setEnabled(false);
    m_botonGuardar->setEnabled(false);
    m_botonPaneles->setEnabled(false);
    // Starts a structure only while nothing is open. An account without the configuration
    // permission gets the locked header until it chooses one from the list.
    if (m_proceso == 0) {
        if (configura)
            proFormDatos_Nuevo();
        else
            proFormUI_Habilitar(true);
    }
}

void APLwDocumentosAdmin::quedarSinEstructura()
{
    // The state the window opens in: a new structure for an account that
    // may make one, else nothing open and nothing to print, save or lay out.
    m_proceso = 0;
    if (data::sesion().ZUVGLvPermisoConfiguracionAcceso) {
        proFormDatos_Nuevo();
        return;
    }
    m_botonImprimir->setEnabled(false);
    m_botonGuardar->setEnabled(false);
    m_botonPaneles->setEnabled(false);
    // m_proceso is already 0 here, so the textChanged signals from clearing the inputs do not mark
    // a change.
    proFormUI_Limpiar();
    proFormUI_Habilitar(true);
    proFormDatos_MarcarCambios(false);
}

// Replaces only m_lista; the grid follows with the next proFormUI_ListaDatosFiltrar. A failed read
// is reported and leaves the earlier rows in m_lista, so the list does not go blank because of it.
void APLwDocumentosAdmin::proFormUI_ListaDatosCargarBD()
{
    const ListaLeida r = leerListaEstructuras(data::sesion().ZUVGLvConexionDatos);
    if (!r.ok) {
        data::ErrorBd error = r.error;
        error.detalle.clear();
        core::proErrorRegistrar(error, kVentanaEstructuras, "proFormUI_ListaDatosCargarBD", this);
        return;
    }
    m_lista = r.filas;
}

void APLwDocumentosAdmin::listarTodo()
{
    proFormUI_ListaDatosCargarBD();
    {
        // Without the blocker, clearing the search would filter the list once through textChanged
        // and again below. As that handler does not run, the clear button has to be hidden by
        // hand.
        const QSignalBlocker bloqueo(m_buscar);
        m_buscar->clear();
    }
    m_buscarBorrar->hide();
    proFormUI_ListaDatosFiltrar(QString());
}

void APLwDocumentosAdmin::proFormUI_ListaDatosFiltrar(const QString &inTextoFiltro)
{
    m_listaDatos->setRedibujar(false);
    // The rows kept are written over the cells already there: every value of
    // a cell is set again, and no cell is freed and made anew per keystroke.
    const QVector<int> filas = filtrarEstructuras(m_lista, inTextoFiltro);
    m_listaDatos->setFilas(filas.size());
    // Pictures and columns are looked up once for the whole refill and not again for each row.
    const int on = m_listaDatos->imagenes().indice("icoEstadoON") - 1;
    const int off = m_listaDatos->imagenes().indice("icoEstadoOFF") - 1;
    const int llave = m_listaDatos->columna("DataKey");
    const int valor = m_listaDatos->columna("DataValue");
    for (int i = 0; i < filas.size(); ++i) {
        const EstructuraFila &e = m_lista.at(filas.at(i));
        m_listaDatos->setCelda(i + 1, llave, e.Documento);
        m_listaDatos->setCelda(i + 1, valor, e.Titulo, ui::Rejilla::UnaLineaCentrada,
                               e.Activo ? on : off,
                               e.Activo ? QColor() : ui::vbColor(ui::paleta::kPlata));
    }
    m_listaDatos->setRedibujar(true);
    // The selection is dropped because the rows may now hold other structures; blocked, so that
    // this is not taken for a choice by the user.
    const QSignalBlocker bloqueo(m_listaDatos);
    m_listaDatos->limpiarSeleccion();
}

// Empties what belongs to the open structure: header, loaded names, page, model, panels, menus and
// export path. It leaves m_proceso and m_cambios alone, so a caller must set both afterwards;
// clearing the inputs may itself mark a change while a structure is open.
void APLwDocumentosAdmin::proFormUI_Limpiar()
{
    for (QLineEdit *e : m_itemText)
        e->clear();
    for (QString &c : m_cargado)
        c.clear();
    m_ausente = false;
    m_itemImagen->clear();
    m_itemImagen->setProperty("Imagen", QString());
    m_menuAgregarCampo->hide();
    m_pagina->proModulo_Documento_Descargar();
    m_pagina->proDocumentoSEL_Quitar(false);
    m_panelCampos->deshabilitarBotones();
    m_campos->limpiar();
    m_valoresConstruidos.clear();
    m_incompleta = false;
    m_panelPlantillas->limpiar();
    proPanelCampoCFG_Limpiar();
    proPanelCampoCFG_Deshabilitar();
    m_menuVisible.clear();
    m_menuOpciones->hide();
    m_menuPaneles->hide();
    m_menuImprimir->hide();
    // Forgotten with the structure, so that the next export asks for a file and does not write
    // over the one of the structure just left.
    m_exportarArchivo.clear();
    m_campoRegistro = CampoRegistro();
}

// `true` locks, in spite of the name. It sets all three inputs alike, so whoever needs one of them
// different, such as the internal name of a stored structure, must change it after this call.
void APLwDocumentosAdmin::proFormUI_Habilitar(bool inBloquear)
{
    for (int i = 0; i < 3; ++i) {
        m_itemText[i]->setEnabled(!inBloquear);
        const bool requerido = m_requerido[i];
        colorTexto(m_itemTitulo[i],
                   inBloquear ? ui::paleta::kPlata
                              : (requerido ? ui::paleta::kPizarraClara : ui::paleta::kGrisAzulado));
        colorBorde(m_itemBorde[i], inBloquear ? ui::paleta::kGrisNiebla : ui::paleta::kGrisBorde);
    }
    m_itemImagen->setEnabled(!inBloquear);
}

// The word written here is also the stored state of the header: encabezadoActual and the click on
// the picture compare the text with \"Disponible\". Changing the wording in one place only would
// make every structure read as not available.
void APLwDocumentosAdmin::estadoEncabezado(bool activo)
{
    m_itemText[2]->setText(activo ? "Disponible" : "No disponible");
    imagen(m_itemImagen, "ico32x32", activo ? "icoEstadoON" : "icoEstadoOFF");
}

void APLwDocumentosAdmin::proFormDatos_Nuevo()
{
    proFormUI_Limpiar();
    proFormUI_Habilitar(false);
    {
        // Nothing in the list is the new structure, so the row is released without the selection
        // handler running.
        const QSignalBlocker bloqueo(m_listaDatos);
        m_listaDatos->limpiarSeleccion();
    }
    estadoEncabezado(true);
    m_botonAgregarCampo->setVisible(true);
    m_botonAgregarCampo->raise();
    m_botonImprimir->setEnabled(false);
    m_botonGuardar->setEnabled(true);
    m_proceso = 1;
    // Called for the button's caption, \"Guardar\" without the saved picture. The flag is then put
    // back to false, so that leaving a new structure nobody has touched asks nothing; the first
    // edit sets it.
    proFormDatos_MarcarCambios(true);
    m_cambios = false;
    m_botonPaneles->setEnabled(true);
    m_scroll->setValue(0);
    // The page fills its area less 720 twips: the 360 it starts at and as much again below. An
    // area of 9000 gives a page of 8280, and one smaller than 720 gives 0 and not a negative
    // height.
    m_pagina->fijarAltoTwips(qMax(0, ui::Twips::dePixeles(m_documentoFrm->height()) - 720));
    proFormUI_ScrollAjustar();
    m_pagina->subDocumentoOBJ_LoadFecha();
}

void APLwDocumentosAdmin::proFormDatos_Mostrar(const QString &inCampoBuscar,
                                               const QString &inTextoBuscar)
{
    // Tested before anything is cleared, so an empty key leaves the open structure as it is.
    if (inTextoBuscar.isEmpty())
        return;
    proFormUI_Limpiar();
    // Every caller looks a structure up by its internal name.
    EstructuraLeida r;
    if (inCampoBuscar == "Documento") {
        r = leerEstructura(data::sesion().ZUVGLvConexionDatos, inTextoBuscar);
        if (!r.ok) {
            core::proErrorRegistrar(r.error, kVentanaEstructuras, "proFormDatos_Mostrar", this);
            quedarSinEstructura();
            return;
        }
    }
    if (!r.encontrada) {
        // Gone since the list was read: the list follows the store, and the
        // window holds no structure to save, lay out or export.
        QString titulo = inTextoBuscar;
        // The title is looked up before the list is read again, since the new list may no longer
        // have the row. Without a match the message uses the internal name.
        for (const EstructuraFila &e : std::as_const(m_lista))
            if (e.Documento == inTextoBuscar)
                titulo = e.Titulo;
        {
            // Refilled under the row just chosen: no other row is chosen by it.
            const QSignalBlocker bloqueo(m_listaDatos);
            proFormUI_ListaDatosCargarBD();
            proFormUI_ListaDatosFiltrar(QString());
        }
        // Goes before the notice, so that while the message is up the window already holds nothing
        // that could be saved under the missing name.
        quedarSinEstructura();
        core::avisarRegistroAusente(this, "el documento '" + data::Texto::recortado(titulo) + "'");
        return;
    }
    const data::Sesion &s = data::sesion();
    // From here on, filling the inputs fires textChanged and marks changes. That is why the mark
    // is taken off near the end, once everything is in place.
    m_proceso = 2;
    m_botonImprimir->setEnabled(s.ZUVGLvPermisoDocumentosClinicosImprimir);
    m_botonGuardar->setEnabled(s.ZUVGLvPermisoDocumentosClinicosCrear);
    m_panelPlantillas->habilitarGuardar(s.ZUVGLvPermisoDocumentosClinicosCrear);
    proFormUI_Habilitar(!s.ZUVGLvPermisoDocumentosClinicosCrear);
    // Must follow proFormUI_Habilitar, which would enable it again. The internal name is the
    // table's name and key of a stored structure, and stays fixed.
    m_itemText[1]->setEnabled(false);
    m_botonAgregarCampo->setVisible(false);
    m_botonPaneles->setEnabled(true);
    m_menuOpcionesBtn[1]->setEnabled(true);
    m_itemText[0]->setText(r.fila.Titulo);
    m_cargado[0] = r.fila.Titulo;
    m_itemText[1]->setText(r.fila.Documento);
    m_cargado[1] = r.fila.Documento;
    estadoEncabezado(r.fila.Activo);
    // The model is filled first and the page loads after it; proFormDatos_Importar keeps the same
    // order.
    proPanelCampos_LoadLST(m_itemText[1]->text());
    m_pagina->proModulo_Documento_LoadLST(0);
    // A picture of the values as the page was just built. tomarValoresPagina compares against it
    // to tell whether the user or a template has changed them since.
    m_valoresConstruidos = valoresPagina(*m_pagina);
    // A hidden template panel is not filled here; elegirPanel loads it the first time it is opened
    // for a stored structure.
    if (m_panelPlantillas->isVisible()) {
        proPanelPlantillas_LoadLST(m_itemText[1]->text());
        proPanelPlantillas_Nueva();
    }
    proFormDatos_MarcarCambios(false);
    // A formula an earlier build stored that no entry can work out is said
    // as the structure opens, to be corrected here; nothing of it changes.
    if (const QString aviso =
            avisoFormulasGuardadas(r.fila.Titulo, r.fila.Documento, m_campos->registros());
        !aviso.isEmpty())
        ui::Mensajes::informar(this, aviso, ui::IconoMensaje::Exclamacion);
}

// A read that fails part way still puts the fields it got into the model, reports the error and
// sets m_incompleta. guardar hands that flag to revisarEstructura, so the check knows that the
// fields may not be all there.
void APLwDocumentosAdmin::proPanelCampos_LoadLST(const QString &inDocumento)
{
    m_campos->limpiar();
    if (inDocumento.isEmpty())
        return;
    const CamposLeidos r = leerCamposEstructura(data::sesion().ZUVGLvConexionDatos, inDocumento);
    m_campos->cargar(r.filas);
    m_incompleta = !r.completo;
    if (!r.completo)
        core::proErrorRegistrar(r.error, kVentanaEstructuras, "proPanelCampos_LoadLST", this);
}

// Keeps the flag, the button's caption and its picture in step. Setting m_cambios directly changes
// no caption, which proFormDatos_Nuevo makes use of.
void APLwDocumentosAdmin::proFormDatos_MarcarCambios(bool cambios)
{
    m_cambios = cambios;
    m_botonGuardar->setText(cambios ? "Guardar" : "Guardado");
    imagen(m_botonGuardar, "ico16x16", cambios ? QString() : QString("icoSaved"));
}

// Works out both bars and the page's left edge from the present sizes, so it has to run after each
// change of the page's height or of its area.
void APLwDocumentosAdmin::proFormUI_ScrollAjustar()
{
    const int pagina = m_pagina->altoTwips();
    const core::LugarPagina l =
        core::lugarPagina(QSizeF(ui::Twips::dePixeles(m_documentoFrm->width()),
                                 ui::Twips::dePixeles(m_documentoFrm->height())),
                          QSizeF(ui::Twips::dePixeles(m_pagina->width()), pagina), 90);
    if (l.vertical) {
        const int alto = qRound(l.util.height());
        // With a page of 12000 and 8000 twips of usable height the travel is 12000 + 710 - 8000 =
        // 4710. At 100 percent the page's top is at 360 - 4710 = -4350 and its bottom at 7650,
        // which leaves 350 twips clear below it.
        m_desplazamiento = pagina + 710 - alto;
        ui::Twips::colocar(m_scroll, l.barraVertical());
        // In percent, like the bar's value: 8000 of 12000 gives a page step of 67 and a single
        // step of 16.
        m_scroll->setPageStep(qRound(double(alto) * 100 / pagina));
        m_scroll->setSingleStep(m_scroll->pageStep() / 4);
        m_scroll->show();
        m_scroll->raise();
    } else {
        m_scroll->hide();
    }
    m_izquierda = qRound(l.izquierda);
    if (l.horizontal) {
        const int util = qRound(l.util.width());
        ui::Twips::colocar(m_scrollH, l.barraHorizontal());
        m_scrollH->setRange(0, qRound(l.recorrido));
        m_scrollH->setPageStep(util);
        m_scrollH->setSingleStep(util / 10);
        m_scrollH->show();
        m_scrollH->raise();
    } else {
        // An empty range forces the value to 0, so an offset left from a narrower window does not
        // keep the page shifted when the bar goes away.
        m_scrollH->setRange(0, 0);
        m_scrollH->hide();
    }
    // Needed even when the bar's value has not changed, because the left edge itself may have
    // moved and then no valueChanged is fired.
    ui::Twips::mover(m_pagina, m_izquierda - m_scrollH->value(),
                     ui::Twips::dePixeles(m_pagina->y()));
}

// `posicion` is a percentage of the travel from 0 to 100; the scroll bar brings values outside its
// range to the nearest end.
void APLwDocumentosAdmin::fijarPosicionScroll(int posicion)
{
    m_scroll->setValue(posicion);
}

int APLwDocumentosAdmin::filaListaCampos() const
{
    return m_panelCampos->filaSeleccionada();
}

void APLwDocumentosAdmin::seleccionarFilaListaCampos(int fila)
{
    m_panelCampos->seleccionarFila(fila);
}

// isHidden asks for the panel's own state, so the answer stays right while the whole window is
// hidden, as during a print preview; isVisible would then say no.
bool APLwDocumentosAdmin::configuracionVisible() const
{
    return !m_panelConfiguracion->isHidden();
}

void APLwDocumentosAdmin::proPanelCampoCFG_Cargar()
{
    m_panelConfiguracion->proPanelCampoCFG_Cargar();
}

void APLwDocumentosAdmin::proPanelCampoCFG_Mostrar(int fila)
{
    m_panelConfiguracion->proPanelCampoCFG_Mostrar(fila);
}

void APLwDocumentosAdmin::proPanelCampoCFG_Limpiar()
{
    m_panelConfiguracion->proPanelCampoCFG_Limpiar();
}

void APLwDocumentosAdmin::proPanelCampoCFG_Deshabilitar()
{
    m_panelConfiguracion->proPanelCampoCFG_Deshabilitar();
}

void APLwDocumentosAdmin::ocultarMenuAgregarCampo()
{
    m_menuAgregarCampo->hide();
}

void APLwDocumentosAdmin::BotonAgregarCampo_Click()
{
    if (!m_menuVisible.isEmpty())
        proMenu_Cerrar();
    // The same button opens and closes the menu. Like the print menu, it is not recorded in
    // m_menuVisible.
    if (m_menuAgregarCampo->isVisible()) {
        m_menuAgregarCampo->hide();
        return;
    }
    // Its left edge on the button's, its bottom on the button's top.
    const QPoint boton = m_botonesFrm->pos() + m_botonAgregarCampo->pos();
    m_menuAgregarCampo->move(boton.x(), boton.y() - m_menuAgregarCampo->height());
    m_menuAgregarCampo->raise();
    m_menuAgregarCampo->show();
}

// Both ways to the panel have to be open, the Paneles button and its third entry, so a caller
// cannot offer what the menu itself would refuse.
bool APLwDocumentosAdmin::configuracionDisponible() const
{
    return m_botonPaneles->isEnabled() && m_menuPanelesBtn[2]->isEnabled();
}

void APLwDocumentosAdmin::pulsarConfiguracion()
{
    // The same path as the menu entry, so it toggles: with the configuration panel already open
    // this closes it.
    elegirPanel(3);
}

void APLwDocumentosAdmin::escribirGeometriaPanel(const QString &accion, const QString &texto)
{
    m_panelConfiguracion->escribirGeometria(accion, texto);
}

void APLwDocumentosAdmin::enfocarDocumentoFRM()
{
    m_documentoFrm->setFocus();
}

// Closes the menu named in m_menuVisible through its own hiding method, which also restores the
// button's colours and empties the name. Hiding the frame alone would leave the name set.
void APLwDocumentosAdmin::proMenu_Cerrar()
{
    if (m_menuVisible == "MenuPaneles")
        proMenuPaneles_Ocultar();
    else if (m_menuVisible == "MenuOpciones")
        proMenuOpciones_Ocultar();
}

QString APLwDocumentosAdmin::documentoInterno() const
{
    return m_itemText[1]->text();
}

QString APLwDocumentosAdmin::documentoTitulo() const
{
    return m_itemText[0]->text();
}

// Prints the page as it stands now, including edits that are not saved yet.
void APLwDocumentosAdmin::proDocumento_Imprimir(bool inPantalla, bool inEscogerImpresora,
                                                const QString &inDocumentoTitulo)
{
    imprimirEstructura(*m_pagina, inPantalla, inEscogerImpresora, inDocumentoTitulo, this);
}

} // namespace structures

namespace structures
{

namespace
{

// The extension must agree with the one elegirArchivoExportacion appends, or the import dialog
// would not list the files exported here.
const char *const kFiltroArchivo = "Documento Clínico - Estructura (*.mvvdcc)";

} // namespace

// ---- header inputs -------------------------------------------------------

void APLwDocumentosAdmin::conectarEncabezado()
{
    for (QLineEdit *e : m_itemText) {
        connect(e, &QLineEdit::textChanged, this, [this] {
            // Ignores text set while nothing is open. Testing m_cambios as well keeps the button
            // from being rewritten at each keystroke.
            if ((m_proceso == 1 || m_proceso == 2) && !m_cambios)
                proFormDatos_MarcarCambios(true);
        });
    }
}

// Judges the title (0) or the internal name (1) when the focus leaves it; false sends the focus
// back. An empty input passes, so the user can move about freely, and proFormDatos_Verificar
// catches it before a save.
bool APLwDocumentosAdmin::validarEncabezado(int indice)
{
    QLineEdit *e = m_itemText[indice];
    const QString texto = e->text().trimmed();
    // Written back only when blanks were removed, since setText fires textChanged and would mark a
    // change that nobody made.
    if (texto != e->text())
        e->setText(texto);
    if (texto.isEmpty())
        return true;
    const bool abierta = m_proceso == 1 || m_proceso == 2;
    if (indice == 0) {
        if (!abierta)
            return true;
        const ui::CursorEspera espera;
        return proFormDatos_ValidarRepetidos("Titulo", texto, m_cargado[0]);
    }
    // Checked before the test for an open structure, so a reserved name is refused in either case;
    // the search for a duplicate needs an open one.
    if (nombreDocumentoReservado(texto)) {
        ui::Mensajes::informar(this,
                               "¡Oh, oh! no puede usar ('" + texto +
                                   "') para el Nombre documento. Por favor use otro nombre",
                               ui::IconoMensaje::Critico);
        return false;
    }
    if (!abierta)
        return true;
    const ui::CursorEspera espera;
    return proFormDatos_ValidarRepetidos("Documento", texto, m_cargado[1]);
}

// The window sees every event of its controls first (the base class filters
// the whole application), so no control needs a filter of its own.
bool APLwDocumentosAdmin::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    // Works as a click on a two-way switch. Returning true ends the event here, and a locked
    // header is left out by the isEnabled test.
    if (objeto == m_itemImagen && tipo == QEvent::MouseButtonRelease && m_itemImagen->isEnabled()) {
        estadoEncabezado(m_itemText[2]->text() != "Disponible");
        if ((m_proceso == 1 || m_proceso == 2) && !m_cambios)
            proFormDatos_MarcarCambios(true);
        return true;
    }
    // A click on the window's background or on the button bar closes the open menu.
    if ((objeto == this || objeto == m_botonesFrm) && tipo == QEvent::MouseButtonPress &&
        !m_menuVisible.isEmpty())
        proMenu_Cerrar();
    // Refused, the input typed in gets the focus back and the press does
    // nothing more.
    if (objeto == m_documentoFrm && tipo == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton &&
        !m_pagina->DocumentoFRM_Click())
        return true;
    // The arrows move the field in keyboard-move mode wherever the focus is,
    // and still reach the focused control. A press that climbs from a control
    // to its parents is passed on once.
    if (tipo == QEvent::KeyPress && objeto->isWidgetType() &&
        static_cast<QWidget *>(objeto)->window() == this) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const int k = tecla->key();
        if (k == Qt::Key_Left || k == Qt::Key_Up || k == Qt::Key_Right || k == Qt::Key_Down) {
            // Qt offers an unaccepted key to the parent with the same event object. An arrow
            // pressed in an input inside a frame comes here first for the input, which moves the
            // field, and then for the frame, whose child was the last receiver, so it does not
            // move it a second time.
            const bool subiendo =
                evento == m_teclaEvento && m_teclaReceptor && m_teclaReceptor->parent() == objeto;
            m_teclaEvento = evento;
            m_teclaReceptor = objeto;
            if (!subiendo)
                m_pagina->teclaFlecha(k, tecla->modifiers());
        }
    }
    if (objeto == m_buscar && (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut)) {
        colorBorde(m_buscarMarco,
                   tipo == QEvent::FocusIn ? ui::paleta::kGrisAzulado : ui::paleta::kGrisBorde);
        // Put off to the next turn of the event loop: a mouse press that brings the focus places
        // the cursor after this event and would undo a selection made now.
        if (tipo == QEvent::FocusIn)
            QTimer::singleShot(0, m_buscar, &QLineEdit::selectAll);
    }
    for (int i = 0; i < 3; ++i) {
        if (objeto != m_itemText[i])
            continue;
        QLineEdit *e = m_itemText[i];
        if (tipo == QEvent::FocusIn) {
            if (!m_menuVisible.isEmpty())
                proMenu_Cerrar();
            colorBorde(m_itemBorde[i], ui::paleta::kGrisAzulado);
            QTimer::singleShot(0, e, &QLineEdit::selectAll);
        } else if (tipo == QEvent::FocusOut) {
            colorBorde(m_itemBorde[i], ui::paleta::kGrisBorde);
            // Only the title and the internal name are judged; the state cannot be typed.
            if (i < 2 && ui::juzgarAlSalir(e, evento, [this, i] { return validarEncabezado(i); }) ==
                             ui::Salida::Rechazada)
                ui::volverAlCampo(e);
        } else if (i == 1 && tipo == QEvent::KeyPress) {
            // The internal name is a table name: ASCII letters and digits only.
            const QString t = static_cast<QKeyEvent *>(evento)->text();
            // One printable character is tested against the allowed set. Control characters, such
            // as those of Backspace or a Ctrl combination, fall outside this range and pass, so
            // editing keys keep working.
            if (t.size() == 1 && t.at(0).unicode() >= 0x20 && t.at(0).unicode() != 0x7f) {
                const ushort u = t.at(0).unicode();
                const bool valido =
                    (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
                if (!valido)
                    return true;
            } else if (t.size() > 1) {
                // A key that yields several characters at once is refused whole and not examined
                // one by one.
                return true;
            }
        } else if (i == 1 && tipo == QEvent::KeyRelease) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            // Left and Right are spared so that the cursor can be moved inside the name; after
            // another key it goes to the end.
            if (tecla != Qt::Key_Left && tecla != Qt::Key_Right) {
                if (e->text() == "Documento") {
                    e->clear();
                } else if (!e->text().isEmpty()) {
                    QString resto = e->text();
                    // Keeps the name beginning with Documento exactly once. Typing V gives
                    // DocumentoV, and a pasted DocumentoDocumentoV also ends as DocumentoV because
                    // all occurrences are removed first. When only the prefix is left the input is
                    // emptied, so that it can be cleared with Backspace.
                    resto.remove("Documento");
                    const QString nuevo = "Documento" + resto;
                    if (nuevo != e->text())
                        e->setText(nuevo);
                    e->setCursorPosition(nuevo.size());
                }
            }
        }
    }
    return VentanaSecundaria::eventFilter(objeto, evento);
}

// ---- keys, closing and layout -----------------------------------------------

bool APLwDocumentosAdmin::teclaPrevia(QKeyEvent *evento)
{
    // The keypad flag is dropped so that a key counts the same from either part of the keyboard.
    const Qt::KeyboardModifiers mods = evento->modifiers() & ~Qt::KeypadModifier;
    if (evento->key() == Qt::Key_Escape)
        // Esc leaves this window alone; an open pop-up list or calendar takes it.
        return !m_panelConfiguracion->listaAbierta() && !m_pagina->emergenteAbierta();
    if (evento->key() == Qt::Key_F5 && mods == Qt::NoModifier) {
        const ui::CursorEspera espera;
        proFormUI_ListaDatosCargarBD();
        proFormUI_ListaDatosFiltrar(QString());
        return true;
    }
    if (mods == Qt::ControlModifier) {
        ui::BotonPlano *b = evento->key() == Qt::Key_A   ? m_botonAgregar
                            : evento->key() == Qt::Key_G ? m_botonGuardar
                                                         : nullptr;
        if (b) {
            if (b->isEnabled() && b->isVisible())
                b->click();
            // Also used up when the button is disabled or hidden, so that Ctrl + A does not go on
            // to a text input and select its content instead.
            return true;
        }
    }
    return VentanaSecundaria::teclaPrevia(evento);
}

// Returning without calling the base class keeps the window open, which is what a refused or
// failed save needs.
void APLwDocumentosAdmin::done(int resultado)
{
    if (!proFormDatos_Cerrar())
        return;
    VentanaSecundaria::done(resultado);
}

void APLwDocumentosAdmin::resizeEvent(QResizeEvent *evento)
{
    VentanaSecundaria::resizeEvent(evento);
    // The window is already sized at the start of construir, before its parts exist; until the
    // last panel is made there is nothing to place.
    if (!m_panelConfiguracion)
        return;
    const ui::CursorEspera espera;
    // The window keeps its place: full width, from 3 % of the screen, 93 % high.
    const QRect pantalla = ui::plataforma().areaPantalla(this);
    const QRect lugar(0, int(pantalla.height() * 0.03), pantalla.width(),
                      int(pantalla.height() * 0.93));
    if (pos() != lugar.topLeft())
        move(lugar.topLeft());
    const int ancho = ui::Twips::dePixeles(width());
    const int alto = ui::Twips::dePixeles(height());
    const int listaAlto = alto - kBarraTitulo;
    ui::Twips::colocar(m_listaMarco, 0, kBarraTitulo, kListaAncho, listaAlto);
    ui::Twips::colocar(m_listaFrm, 0, 0, kListaAncho, listaAlto - kBuscarAlto);
    ui::Twips::colocar(m_listaDatos, 0, 0, kListaAncho, listaAlto - kBuscarAlto);
    ui::Twips::colocar(m_buscarFrm, 0, listaAlto - kBuscarAlto, kListaAncho, kBuscarAlto);
    colocarEncabezado();
    ui::Twips::colocar(m_separador, kListaAncho, kSeparadorY, ancho - kListaAncho, 15);
    // Comes before the panels and the button bar, because it fixes the height of the page area,
    // which both are placed by.
    proFormUI_Distribuir();
    const int areaAlto = ui::Twips::dePixeles(m_documentoFrm->height());
    for (QFrame *p :
         std::initializer_list<QFrame *>{m_panelCampos, m_panelPlantillas, m_panelConfiguracion})
        ui::Twips::colocar(p, ancho - kPanelAncho, kSeparadorY + 15, kPanelAncho, areaAlto);
    const int barra = ancho - kListaAncho;
    ui::Twips::colocar(m_botonesFrm, kListaAncho, kSeparadorY + 15 + areaAlto, barra, kBotonesAlto);
    ui::Twips::mover(m_botonGuardar, barra - (ui::Twips::dePixeles(m_botonGuardar->width()) + 510),
                     300);
}

// Gives the page area what is left between the list and an open panel. It tests isHidden so that a
// panel still counts as open while the window itself is not on screen.
void APLwDocumentosAdmin::proFormUI_Distribuir()
{
    const bool panel = !m_panelCampos->isHidden() || !m_panelPlantillas->isHidden() ||
                       !m_panelConfiguracion->isHidden();
    const int ancho = ui::Twips::dePixeles(width());
    const int alto = ui::Twips::dePixeles(height());
    ui::Twips::colocar(m_documentoFrm, kListaAncho, kSeparadorY + 15,
                       ancho - (kListaAncho + (panel ? kPanelAncho : 0)),
                       alto - (kSeparadorY + 15 + kBotonesAlto));
    // The bars and where the page lies across the area.
    proFormUI_ScrollAjustar();
}

// ---- menus and panels ---------------------------------------------------------

void APLwDocumentosAdmin::alternarMenu(QFrame *menu, const QString &nombreMenu)
{
    Q_UNUSED(nombreMenu)
    const bool visible = menu->isVisible();
    // The state was read before this call because closing the open menu may hide this very one;
    // read afterwards, a second click would open it again.
    if (!m_menuVisible.isEmpty())
        proMenu_Cerrar();
    if (visible)
        return;
    if (menu == m_menuPaneles)
        proMenuPaneles_Mostrar();
    else
        proMenuOpciones_Mostrar();
}

namespace
{

// Colours the button like its menu while it is open and hangs the menu from the button's lower
// left corner, moved if needed to stay inside the window.
void mostrarMenu(ui::BotonPlano *boton, QFrame *menu)
{
    boton->setColorFondo(ui::vbColor(ui::paleta::kGrisFondo));
    boton->setColorFondoEncima(ui::vbColor(ui::paleta::kGrisFondo));
    menu->move(boton->x(), boton->y() + boton->height());
    ui::mantenerDentroDeVentana(menu);
    menu->raise();
    menu->show();
}

void ocultarMenu(ui::BotonPlano *boton, QFrame *menu)
{
    // Must match the colours construirBotones gives these two buttons, or they would look
    // different after their first use.
    boton->setColorFondo(ui::vbColor(ui::paleta::kCasiBlanco));
    boton->setColorFondoEncima(ui::vbColor(ui::paleta::kBlancoHumo));
    menu->hide();
}

} // namespace

void APLwDocumentosAdmin::proMenuPaneles_Mostrar()
{
    mostrarMenu(m_botonPaneles, m_menuPaneles);
    m_menuVisible = "MenuPaneles";
}

void APLwDocumentosAdmin::proMenuPaneles_Ocultar()
{
    ocultarMenu(m_botonPaneles, m_menuPaneles);
    m_menuVisible.clear();
}

void APLwDocumentosAdmin::proMenuOpciones_Mostrar()
{
    mostrarMenu(m_botonOpciones, m_menuOpciones);
    m_menuVisible = "MenuOpciones";
}

void APLwDocumentosAdmin::proMenuOpciones_Ocultar()
{
    ocultarMenu(m_botonOpciones, m_menuOpciones);
    m_menuVisible.clear();
}

// Has to be called while the panel is still shown; once it is hidden the focus has already moved
// on.
void APLwDocumentosAdmin::soltarFoco(QWidget *panel)
{
    // Hidden with the focus, the panel would hand it to the page's first
    // field; it goes where the field selection puts it, or to the page area.
    const QWidget *foco = focusWidget();
    if (!foco || !panel->isAncestorOf(foco))
        return;
    if (!m_pagina->enfocarSeleccion())
        enfocarDocumentoFRM();
}

// Toggles panel `indice`, from 1 to 3: an open one is closed, a closed one takes the place of
// whichever is open. The page area is laid out again at the end, since its width depends on the
// outcome.
void APLwDocumentosAdmin::elegirPanel(int indice)
{
    for (ui::BotonPlano *b : m_menuPanelesBtn)
        b->setColorFondo(ui::vbColor(ui::paleta::kCasiBlanco));
    QFrame *paneles[3] = {m_panelCampos, m_panelPlantillas, m_panelConfiguracion};
    QFrame *elegido = paneles[indice - 1];
    if (!elegido->isHidden()) {
        // Closing the configuration also ends the field selection it served and empties the panel,
        // so it does not keep values of a field that is no longer chosen.
        if (indice == 3) {
            if (m_pagina->seleccion().ZUVADMvSeleccion)
                m_pagina->proDocumentoSEL_Quitar(true);
            proPanelCampoCFG_Limpiar();
            proPanelCampoCFG_Deshabilitar();
        }
        soltarFoco(elegido);
        elegido->hide();
    } else {
        // Templates are loaded at the first opening and only for a stored structure; a new one has
        // no name in the store to look them up by.
        if (indice == 2 && m_proceso == 2 && !m_panelPlantillas->ZUVADMvPlantillasCargadas()) {
            proPanelPlantillas_LoadLST(m_itemText[1]->text());
            proPanelPlantillas_Nueva();
        }
        if (indice == 3) {
            const SeleccionDiseno &sel = m_pagina->seleccion();
            // An inactive field chosen in the list comes first: it is shown with the panel
            // disabled. Next comes the field selected on the page, which can be edited, and with
            // neither the panel is emptied.
            if (sel.ZUVADMvListaInactivo) {
                proPanelCampoCFG_Deshabilitar();
                proPanelCampoCFG_Mostrar(sel.ZUVADMvListaInactivoFila);
            } else if (sel.ZUVADMvSeleccion && sel.ZUVADMvSeleccionFila != 0) {
                proPanelCampoCFG_Cargar();
                proPanelCampoCFG_Mostrar(sel.ZUVADMvSeleccionFila);
            } else {
                proPanelCampoCFG_Limpiar();
                proPanelCampoCFG_Deshabilitar();
            }
        }
        m_menuPanelesBtn[indice - 1]->setColorFondo(ui::vbColor(ui::paleta::kBlancoHumo));
        for (QFrame *p : paneles) {
            if (p == elegido)
                continue;
            soltarFoco(p);
            p->hide();
        }
        elegido->show();
        elegido->raise();
    }
    proFormUI_Distribuir();
    proMenuPaneles_Ocultar();
}

// ---- saving -------------------------------------------------------------------

bool APLwDocumentosAdmin::permitido(bool permiso)
{
    if (!permiso)
        ui::Mensajes::informar(this, core::kSinPermiso, ui::IconoMensaje::Exclamacion);
    return permiso;
}

// The braces follow the order of the structure's members: internal name, title, available or not.
// The texts are trimmed here, so a save started while an input still has the focus writes no stray
// blanks.
EncabezadoEstructura APLwDocumentosAdmin::encabezadoActual() const
{
    return {m_itemText[1]->text().trimmed(), m_itemText[0]->text().trimmed(),
            m_itemText[2]->text() == "Disponible"};
}

bool APLwDocumentosAdmin::proFormDatos_Verificar()
{
    if (m_proceso != 1 && m_proceso != 2) {
        ui::Mensajes::informar(this, core::kSinProceso, ui::IconoMensaje::Exclamacion);
        return false;
    }
    // The loop does not stop at the first gap, so each empty required input gets its red border in
    // one pass.
    bool completo = true;
    for (int i = 0; i < 3; ++i) {
        if (!m_requerido[i])
            continue;
        if (m_itemText[i]->text().trimmed().isEmpty()) {
            colorBorde(m_itemBorde[i], ui::paleta::kRojoFalta);
            completo = false;
        }
    }
    return completo;
}

void APLwDocumentosAdmin::proPanelCampos_LeerPagina()
{
    // The qualifier is needed: inside the class the plain name finds this method and not the free
    // function that does the work.
    structures::proPanelCampos_LeerPagina(*m_pagina, *m_campos);
}

void APLwDocumentosAdmin::proPanelCampos_Eliminar(int indice, const QString &objeto, int fila)
{
    m_panelCampos->proPanelCampos_Eliminar(indice, objeto, fila);
}

bool APLwDocumentosAdmin::proFormDatos_Guardar()
{
    return guardar() == core::ResultadoGuardar::Guardado;
}

// Saves the open structure in a fixed order: take what is being typed in the configuration panel,
// check the header and the permission, gather and check the records, ask about a new structure,
// write, and load it again from the store. Each refusal before the write leaves both store and
// page as they were, and puts the button's caption back.
core::ResultadoGuardar APLwDocumentosAdmin::guardar()
{
    constexpr core::ResultadoGuardar kNoGuardado = core::ResultadoGuardar::NoGuardado;
    m_botonGuardar->setText("verificando...");
    auto fallido = [this] {
        m_botonGuardar->setText("Guardar");
        return kNoGuardado;
    };
    if (!m_panelConfiguracion->aceptarEscrito() || !proFormDatos_Verificar())
        return fallido();
    const bool nueva = m_proceso == 1;
    const data::Sesion &s = data::sesion();
    if (!permitido(nueva ? s.ZUVGLvPermisoConfiguracionAcceso
                         : s.ZUVGLvPermisoDocumentosClinicosCrear))
        return fallido();
    m_botonGuardar->setText("guardando...");
    const EncabezadoEstructura e = encabezadoActual();
    // What is checked is what is written: the defaults the page gives.
    RechazoGuardado antes;
    const QVector<CampoRegistro> filas = registrosAEscribir(tomarValoresPagina(), &antes);
    // Each check runs only if the one before found nothing, so the user gets a single reason at a
    // time and the later checks work on records that passed the earlier ones.
    if (!antes.hay())
        antes = revisarEstructura(e, filas, nueva, m_incompleta);
    if (!antes.hay())
        antes = revisarLlenado(filas);
    if (antes.hay()) {
        ui::Mensajes::informar(this, antes.mensaje(), ui::IconoMensaje::Exclamacion);
        return fallido();
    }
    if (nueva &&
        !ui::Mensajes::preguntar(
            this,
            lineas({"¡DETÉNGASE!", "",
                    "Al crear éste documento la estructura aquí definida NO PODRÁ SER MODIFICADA "
                    "luego de guardada, cómo:",
                    " - Nombre interno del documento", " - Nombre de los campos", " - Tamaños", "",
                    "Tampoco podrá agregar o quitar campos existentes, aunque los puede ocultar "
                    "(NO DISPONIBLE. La información que no se describió corresponde al formato "
                    "de presentación y sí podrá ser cambiada cuando lo necesite.",
                    "", "¿Desea crear el documento?"}),
            ui::IconoMensaje::Exclamacion, ui::Respuesta::Si))
        return fallido();
    // The last argument is the title as it was loaded, not as it is typed now.
    const ResultadoGuardado r =
        guardarEstructura(s.ZUVGLvConexionDatos, e, filas, nueva, m_cargado[0]);
    // A rejection is a rule the data breaks and is told as advice; an error of the store is
    // handled further down and also registered.
    if (r.rechazo.hay()) {
        ui::Mensajes::informar(this, r.rechazo.mensaje(), ui::IconoMensaje::Exclamacion);
        return fallido();
    }
    // Deleted, retitled or replaced elsewhere since it was shown: nothing was
    // written, the user hears the one message, and the page keeps its work.
    if (!r.ok && !nueva && r.error.numero == data::Errores::kSinRegistroActual) {
        // Used here only to put the caption back; its result is not wanted, as this case returns
        // Detenido.
        fallido();
        // The list follows the store: the structure as it now stands (retitled,
        // or none) is listed, and no row is the page's any more, so a click on
        // its row shows it.
        m_ausente = true;
        proFormUI_ListaDatosCargarBD();
        proFormUI_ListaDatosFiltrar(QString());
        core::avisarRegistroAusente(this,
                                    "el documento '" + data::Texto::recortado(m_cargado[0]) + "'");
        return core::ResultadoGuardar::Detenido;
    }
    if (!r.ok) {
        fallido();
        core::proErrorRegistrar(r.error, kVentanaEstructuras, "proFormDatos_Guardar", this);
        // isVisibleTo asks whether the entry would show if its menu were open; the menu is closed
        // at this point, so isVisible would always be false.
        if (nueva && m_menuOpcionesBtn[1]->isVisibleTo(m_menuOpciones) &&
            m_menuOpcionesBtn[1]->isEnabled() &&
            ui::Mensajes::preguntar(this,
                                    "Ya sabes que ocurrió un error. Para que no pierda la "
                                    "información, ¿desea exportar el documento a un archivo? "
                                    "luego podrá importarlo",
                                    ui::IconoMensaje::Ninguno)) {
            // What this save would have written, without asking again.
            m_exportarArchivo.clear();
            if (elegirArchivoExportacion())
                exportarRegistros(filas);
        }
        // Also after a successful export: the structure is still not in the store, so a caller
        // that is closing must not go on as if it were.
        return kNoGuardado;
    }
    if (nueva) {
        ui::Mensajes::informar(
            this,
            lineas({"¡GUARDADO!", "",
                    "¿Pero por qué informarlo? porque hay algo MUY IMPORTANTE que debe hacer:",
                    "Abra la base de datos y marque la opción 'ACTUALIZAR EN CASCADA' de la "
                    "relación entre la tabla 'DOCUMENTOS' y '" +
                        e.Documento.toUpper() + "'"}),
            ui::IconoMensaje::Exclamacion);
        ui::Mensajes::informar(this,
                               lineas({"¡EN SERIO HÁGALO!", "", "Éste es el último recordatorio"}),
                               ui::IconoMensaje::Ninguno);
    }
    m_botonGuardar->setText("OK");
    data::sesion().pedirRefresco(core::VentanaDocumentosAdmin);
    // The template the page serves stays on it, as it was, through the
    // structure's reload: its values (dates too), its name and its changes.
    const int plantillaModo = m_panelPlantillas->ZUVADMvPlantillaModo();
    const QString plantillaNombre = m_panelPlantillas->ZUVADMvPlantillaNombre();
    const bool plantillaCambios = m_panelPlantillas->ZUVADMvPlantillaCambios();
    const QStringList noPuestos = m_panelPlantillas->valoresNoPuestos();
    const QStringList plantilla = lineasPagina(*m_pagina, e.Documento);
    proFormDatos_Mostrar("Documento", e.Documento);
    // m_proceso is tested again because the reload may have failed or found nothing; then there is
    // no page to put the template back on.
    if (plantillaModo != 0 && m_proceso == 2) {
        if (!m_panelPlantillas->ZUVADMvPlantillasCargadas())
            proPanelPlantillas_LoadLST(e.Documento);
        m_pagina->proModulo_Documento_Limpiar();
        ponerPlantilla(*m_pagina, plantilla, plantillaNombre);
        if (plantillaModo == 2) {
            m_panelPlantillas->proPanelPlantillas_Seleccionar(plantillaNombre);
            // The page was put back from itself: what it could not show of
            // the template's file is still missing from it.
            m_panelPlantillas->fijarValoresNoPuestos(noPuestos);
        } else {
            proPanelPlantillas_Nueva();
        }
        // Set last, so that the flag ends as it was before the save, whatever the calls above did
        // to it.
        m_panelPlantillas->fijarPlantillaCambios(plantillaCambios);
    }
    proFormUI_ListaDatosCargarBD();
    proFormUI_ListaDatosFiltrar(QString());
    // The write succeeded, so this is the answer even when the reload above could not show the
    // structure.
    return core::ResultadoGuardar::Guardado;
}

// Works on a copy of the model's records, so neither a save that is refused nor an export changes
// the model. With `valoresPropios` the page's values replace the defaults; without it the records
// go out as they are. When `rechazo` is filled the result must not be written.
QVector<CampoRegistro> APLwDocumentosAdmin::registrosAEscribir(bool valoresPropios,
                                                               RechazoGuardado *rechazo) const
{
    QVector<CampoRegistro> filas = m_campos->registros();
    if (!valoresPropios)
        return filas;
    // A value the page shows that no default could keep (a template's text in
    // a number field) is named, as the record-entry page names it.
    if (const QStringList sinNumero = m_pagina->valoresSinNumero(); !sinNumero.isEmpty()) {
        *rechazo = {QString(), sinNumero.join(' ')};
        return filas;
    }
    ponerPredeterminados(valoresPagina(*m_pagina), filas);
    return filas;
}

// Says whether the page's values become the fields' defaults. Without a template, or with values
// equal to those the page was built with, there is nothing to ask. Otherwise the user decides, and
// the offered answer is No, because a template's values are normally not meant as defaults.
bool APLwDocumentosAdmin::tomarValoresPagina()
{
    const int modo = m_panelPlantillas->ZUVADMvPlantillaModo();
    if (modo == 0 || valoresPagina(*m_pagina) == m_valoresConstruidos)
        return true;
    const QString nombre = m_panelPlantillas->ZUVADMvPlantillaNombre();
    const QString pagina = modo == 2 && !nombre.isEmpty()
                               ? "La página muestra la plantilla '" + nombre + "'."
                               : QString("La página muestra los valores de una plantilla nueva.");
    return ui::Mensajes::preguntar(this,
                                   pagina + " ¿Desea que sus valores queden también como valores "
                                            "predeterminados de los campos del documento?",
                                   ui::IconoMensaje::Pregunta, ui::Respuesta::No);
}

bool APLwDocumentosAdmin::proFormDatos_ValidarRepetidos(const QString &inCampo,
                                                        const QString &inValor,
                                                        const QString &inValorOriginal)
{
    // A stored structure is compared by its internal name, which it cannot change.
    const QString excluir = m_proceso == 2
                                ? (inCampo == "Documento" ? inValorOriginal : m_itemText[1]->text())
                                : QString();
    const Repetido r =
        buscarRepetido(data::sesion().ZUVGLvConexionDatos, inCampo, inValor, excluir);
    // A search that failed proves nothing about the name, so it counts as refused and the input
    // keeps the focus.
    if (!r.ok) {
        core::proErrorRegistrar(r.error, kVentanaEstructuras, "proFormDatos_ValidarRepetidos",
                                this);
        return false;
    }
    // For a new structure any match is a duplicate. For a stored one its own row was left out of
    // the search, so a title that has not changed does not clash with itself.
    if (r.encontrado.isEmpty())
        return true;
    // Only leaving a field asks: its own check gives it the focus back.
    return core::ofrecerRepetido(this, nullptr, [this, otro = r.encontrado] {
        // `otro` is captured by value because the search result ends with this function.
        proFormDatos_Mostrar("Documento", otro);
        m_listaDatos->mostrarFilaDe(otro, [this] { listarTodo(); });
    });
}

// True when the open work may be dropped: nothing has changed, it was saved, or the user gave it
// up. In that last case m_cambios is cleared, so the next step does not ask again.
bool APLwDocumentosAdmin::proFormDatos_Cerrar()
{
    return !m_cambios || core::confirmarSalidaConCambios(
                             this, [this] { return guardar(); }, [this] { m_cambios = false; });
}

// The same question as proFormDatos_Cerrar, but giving up the changes does not clear m_cambios,
// because the work is still on the page.
bool APLwDocumentosAdmin::proFormDatos_Seguir()
{
    // What was typed stays on the page under the template: "No" saves
    // nothing and leaves it to be saved, or asked about on leaving.
    return !m_cambios || core::confirmarSalidaConCambios(
                             this, [this] { return guardar(); }, [] {});
}

// ---- export and import -------------------------------------------------------

void APLwDocumentosAdmin::proFormDatos_Exportar()
{
    // The text being typed in the configuration panel is taken first, so the file holds it too. A
    // cancelled file dialog ends here without a message.
    if (!m_panelConfiguracion->aceptarEscrito() || !elegirArchivoExportacion())
        return;
    // As a save: a template the page serves gives no defaults unasked. The
    // answer is this file's alone: the open structure stays as it is.
    RechazoGuardado rechazo;
    const QVector<CampoRegistro> filas = registrosAEscribir(tomarValoresPagina(), &rechazo);
    if (rechazo.hay()) {
        ui::Mensajes::informar(this, "El documento no se exportó: " + rechazo.texto(),
                               ui::IconoMensaje::Critico);
        return;
    }
    exportarRegistros(filas);
}

bool APLwDocumentosAdmin::elegirArchivoExportacion()
{
    // A path already chosen is used again without asking, until proFormUI_Limpiar empties it.
    // After an import it is the imported file, so an export then goes back to that file.
    if (!m_exportarArchivo.isEmpty())
        return true;
    QString ruta = ui::plataforma().elegirArchivoGuardar(this, "Exportar", m_itemText[1]->text(),
                                                         kFiltroArchivo);
    if (ruta.isEmpty())
        return false;
    // A name typed without an extension gets one, as DocumentoV becomes DocumentoV.mvvdcc; a name
    // with another extension is left as typed.
    if (QFileInfo(ruta).suffix().isEmpty())
        ruta += ".mvvdcc";
    m_exportarArchivo = ruta;
    return true;
}

// Writes to m_exportarArchivo, so elegirArchivoExportacion must have succeeded before. The lines
// are built in full before the file is touched, and a structure that cannot be exported stops
// there.
void APLwDocumentosAdmin::exportarRegistros(const QVector<CampoRegistro> &filas)
{
    const Exportacion x = lineasExportacion(m_itemText[1]->text(), m_itemText[0]->text(), filas);
    if (!x.ok) {
        ui::Mensajes::informar(this,
                               QString(x.noSeImportaria
                                           ? "El documento no se exportó porque «Importar "
                                             "documento» no tomaría el archivo: "
                                           : "El documento no se exportó: ") +
                                   x.rechazo.texto(),
                               ui::IconoMensaje::Critico);
        return;
    }
    const data::Texto::Resultado w =
        data::Texto::escribirLineas(m_exportarArchivo, x.lineas, data::Texto::Respaldo::Rechazar);
    if (!w.ok) {
        ui::Mensajes::informar(this, w.error, ui::IconoMensaje::Critico);
        return;
    }
    ui::Mensajes::informar(this, "Documento exportado en completo exito",
                           ui::IconoMensaje::Informacion);
}

void APLwDocumentosAdmin::proFormDatos_Importar()
{
    // What can refuse the import, from the permission to the reading of the file, comes before
    // proFormDatos_Nuevo, so a failure leaves the open structure on the page.
    if (!permitido(data::sesion().ZUVGLvPermisoConfiguracionAcceso))
        return;
    const QString ruta =
        ui::plataforma().elegirArchivo(this, "Importar", QString(), kFiltroArchivo);
    if (ruta.isEmpty())
        return;
    const Importacion r = leerArchivoExportacion(ruta);
    if (!r.error.isEmpty()) {
        ui::Mensajes::informar(this, "El documento no se importó. " + r.error,
                               ui::IconoMensaje::Critico);
        return;
    }
    if (!r.ok) {
        // What is wrong at that line, the field named as the save names it.
        ui::Mensajes::informar(this,
                               QString("El archivo '%1' no es una estructura de documento válida "
                                       "(línea %2): %3")
                                   .arg(data::Texto::recortado(QFileInfo(ruta).fileName()),
                                        QString::number(r.linea), r.rechazo.texto()),
                               ui::IconoMensaje::Critico);
        return;
    }
    proFormDatos_Nuevo();
    // Set after proFormDatos_Nuevo, which empties the path.
    m_exportarArchivo = ruta;
    m_campos->cargar(r.campos);
    // m_proceso is 1 by now, so setting the texts marks the structure as changed: the import is
    // not in the store yet, and leaving the window will ask about it.
    m_itemText[0]->setText(r.titulo);
    m_itemText[1]->setText(r.documento);
    m_pagina->proModulo_Documento_LoadLST(0);
    // What the first save would refuse for its entries' sake is said now,
    // the structure on the page to be corrected.
    if (const RechazoGuardado llenado = revisarLlenado(r.campos); llenado.hay())
        ui::Mensajes::informar(this,
                               "El documento se importó, pero no se podrá guardar hasta "
                               "corregirlo: " +
                                   llenado.texto(),
                               ui::IconoMensaje::Exclamacion);
}

} // namespace structures
