#include "structures/APLwDocumentosAdmin.h"

#include "core/ErrorRegistro.h"
#include "core/Lanzador.h"
#include "data/Sesion.h"
#include "structures/Almacen.h"
#include "structures/ModeloCampos.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Plataforma.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

namespace structures
{

namespace
{

const char *const kVentana = "APLwDocumentosAdmin";
constexpr int kBarraTitulo = 600;
constexpr int kListaAncho = 5100;
constexpr int kSeparadorY = 2040;
constexpr int kBotonesAlto = 1080;
constexpr int kBuscarAlto = 1080;
constexpr int kPanelAncho = 3900;

QString nombre(const char *arreglo, int indice)
{
    return QString("%1(%2)").arg(QString::fromUtf8(arreglo)).arg(indice);
}

QFrame *marco(QWidget *padre, const char *nombreObjeto)
{
    auto *f = new QFrame(padre);
    f->setObjectName(nombreObjeto);
    return f;
}

void fondoBlanco(QWidget *w)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ui::vbColor(16777215));
    w->setPalette(p);
}

// A border shape: its colour drawn and kept as "BorderColor".
void colorBorde(QFrame *f, ui::ColorVB color)
{
    f->setProperty("BorderColor", color);
    f->setStyleSheet(QString("QFrame#%1 { border: 1px solid %2; background: transparent; }")
                         .arg(f->objectName().replace('(', "\\(").replace(')', "\\)"),
                              ui::vbColor(color).name()));
}

void colorTexto(QWidget *w, ui::ColorVB color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, ui::vbColor(color));
    w->setPalette(p);
}

// A picture of an image list, its key kept as "Imagen".
void imagen(QLabel *l, const QString &lista, const QString &clave)
{
    l->setProperty("Imagen", clave);
    l->setPixmap(ui::Iconos::imagen(lista, clave));
}

void imagen(ui::BotonPlano *b, const QString &lista, const QString &clave)
{
    b->setProperty("Imagen", clave);
    b->setImagen(clave.isEmpty() ? QPixmap() : ui::Iconos::imagen(lista, clave));
}

ui::BotonPlano *boton(QWidget *padre, const QString &nombreObjeto, const QString &texto)
{
    auto *b = new ui::BotonPlano(texto, padre);
    b->setObjectName(nombreObjeto);
    b->setCursor(ui::Iconos::cursor());
    return b;
}

// The fields list shows the grid's title with its state picture and colour.
class AspectoCampos : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DecorationRole) {
            const QString clave =
                QIdentityProxyModel::data(index, ModeloCampos::RolIcono).toString();
            return clave.isEmpty() ? QVariant() : QVariant(ui::Iconos::icono("ico32x32", clave));
        }
        if (role == Qt::ForegroundRole) {
            const QVariant color = QIdentityProxyModel::data(index, ModeloCampos::RolColorVB);
            return color.isValid() ? QVariant(ui::vbColor(color.toLongLong())) : QVariant();
        }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

APLwDocumentosAdmin::APLwDocumentosAdmin(QWidget *padre) : VentanaSecundaria(padre)
{
    setObjectName(kVentana);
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

void APLwDocumentosAdmin::registrar()
{
    core::registrarVentana(core::VentanaDocumentosAdmin,
                           [](QWidget *padre) { return new APLwDocumentosAdmin(padre); });
}

void APLwDocumentosAdmin::construir()
{
    // Placement: the whole screen width, from 3 % of its height, 93 % high.
    const QRect pantalla = ui::Twips::dePixeles(ui::plataforma().areaPantalla(this));
    const int ancho = pantalla.width();
    const int alto = int(pantalla.height() * 0.93);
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
    colorBorde(m_buscarMarco, 14737632);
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

    connect(m_buscar, &QLineEdit::textChanged, this, [this](const QString &texto) {
        if (!m_menuVisible.isEmpty())
            proMenu_Cerrar();
        m_buscarBorrar->setVisible(!texto.trimmed().isEmpty());
        proFormUI_ListaDatosFiltrar(texto.trimmed());
    });
    connect(m_buscarBorrar, &QPushButton::clicked, m_buscar, &QLineEdit::clear);
    connect(m_listaDatos, &ui::Rejilla::seleccionCambiada, this, [this](int fila, int) {
        if (!m_menuVisible.isEmpty())
            proMenu_Cerrar();
        if (fila > 0)
            proFormDatos_Mostrar("Documento", m_listaDatos->celda(fila, "DataKey"));
    });
}

void APLwDocumentosAdmin::construirEncabezado()
{
    static const char *const titulos[3] = {"&Título", "&Nombre interno del documento (Tabla)",
                                           "Estado"};
    const int izquierda = kListaAncho + 240;
    const int anchos[3] = {4800, 4800, 2700};
    int x = izquierda;
    for (int i = 0; i < 3; ++i) {
        auto *t = new QLabel(QString::fromUtf8(titulos[i]), this);
        t->setObjectName(nombre("ItemTitulo", i + 1));
        t->setProperty("Tag", "R");
        ui::Twips::colocar(t, x, 780, anchos[i], 300);
        m_itemTitulo[i] = t;
        m_itemBorde[i] = marco(this, nombre("ItemBorde", i + 1).toUtf8().constData());
        ui::Twips::colocar(m_itemBorde[i], x, 1140, anchos[i], 480);
        auto *e = new QLineEdit(this);
        e->setObjectName(nombre("ItemText", i + 1));
        e->setFrame(false);
        e->setMaxLength(30);
        ui::Twips::colocar(e, x + 60, 1200, anchos[i] - (i == 2 ? 600 : 120), 360);
        t->setBuddy(e);
        m_itemText[i] = e;
        x += anchos[i] + 240;
    }
    m_itemText[1]->setToolTip("Crear similar a: DocumentoHistoriaClinica");
    m_itemText[2]->setReadOnly(true);
    m_itemImagen = new QLabel(this);
    m_itemImagen->setObjectName(nombre("ItemImagen", 3));
    m_itemImagen->setCursor(ui::Iconos::cursor());
    ui::Twips::colocar(m_itemImagen, x - 240 - 540, 1155, 480, 480);

    const int ancho = ui::Twips::dePixeles(width());
    m_botonOpciones = boton(this, "BotonOpciones", "Opciones");
    ui::Twips::colocar(m_botonOpciones, ancho - (2010 + 18), 1140, 2010, 480);
    m_botonPaneles = boton(this, "BotonPaneles", "Paneles");
    ui::Twips::colocar(m_botonPaneles, ancho - (2010 + 18) - (2010 + 120), 1140, 2010, 480);

    m_separador = marco(this, "FormSeparador");
    m_separador->setFrameShape(QFrame::HLine);
    ui::Twips::colocar(m_separador, kListaAncho, kSeparadorY, ancho - kListaAncho, 15);
}

void APLwDocumentosAdmin::construirPagina()
{
    const int ancho = ui::Twips::dePixeles(width());
    const int alto = ui::Twips::dePixeles(height());
    m_documentoFrm = marco(this, "DocumentoFRM");
    fondoBlanco(m_documentoFrm);
    ui::Twips::colocar(m_documentoFrm, kListaAncho, kSeparadorY + 15, ancho - kListaAncho,
                       alto - (kSeparadorY + 15 + kBotonesAlto));
    m_pagina = fabricaPaginaDiseno().crearPagina(*this, m_documentoFrm);
    m_pagina->setObjectName("DocumentoPAG");
    ui::Twips::mover(m_pagina, 90, 360);
    m_scroll = new QScrollBar(Qt::Vertical, m_documentoFrm);
    m_scroll->setObjectName("DocumentoPAGscroll");
    m_scroll->setRange(0, 100);
    m_scroll->hide();
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int valor) {
        ui::Twips::mover(m_pagina, ui::Twips::dePixeles(m_pagina->x()),
                         360 - int(qint64(valor) * m_desplazamiento / 100));
    });

    m_calendarioFrm = marco(m_documentoFrm, "DocumentoCalendarioFRM");
    m_calendario = new QCalendarWidget(m_calendarioFrm);
    m_calendario->setObjectName("DocumentoCalendario");
    m_calendarioFrm->hide();
}

void APLwDocumentosAdmin::construirBotones()
{
    const int ancho = ui::Twips::dePixeles(width());
    const int alto = ui::Twips::dePixeles(height());
    m_botonesFrm = marco(this, "BotonesFRM");
    ui::Twips::colocar(m_botonesFrm, kListaAncho, alto - kBotonesAlto, ancho - kListaAncho,
                       kBotonesAlto);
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
    connect(m_botonAgregar, &QPushButton::clicked, this, [this] {
        if (!m_menuVisible.isEmpty())
            proMenu_Cerrar();
        proFormDatos_Nuevo();
    });

    // Pop-up menus.
    auto menu = [this](QFrame **f, const char *nombreMenu, const char *nombreBoton,
                       ui::BotonPlano **botones, const QStringList &textos, QWidget *padre) {
        *f = marco(padre, nombreMenu);
        fondoBlanco(*f);
        for (int i = 0; i < textos.size(); ++i) {
            botones[i] = boton(*f, nombre(nombreBoton, i + 1), textos.at(i));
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
    m_menuAgregarCampo = marco(this, "BotonAgregarCampoMenu");
    m_menuAgregarCampo->hide();
}

void APLwDocumentosAdmin::construirPaneles()
{
    const QRect area(ui::Twips::dePixeles(width()) - kPanelAncho, kSeparadorY + 15, kPanelAncho,
                     ui::Twips::dePixeles(m_documentoFrm->height()));
    m_panelCampos = marco(this, "PanelCamposFRM");
    m_panelPlantillas = marco(this, "PanelPlantillasFRM");
    m_panelConfiguracion = marco(this, "PanelCampoCFG_FRM");
    for (QFrame *p : {m_panelCampos, m_panelPlantillas, m_panelConfiguracion}) {
        fondoBlanco(p);
        ui::Twips::colocar(p, area.x(), area.y(), area.width(), area.height());
        p->hide();
    }

    static const char *const textosCampos[3] = {"Subir", "Bajar", "Eliminar"};
    for (int i = 0; i < 3; ++i) {
        m_camposBtn[i] = boton(m_panelCampos, nombre("PanelCamposBTN", i + 1),
                               QString::fromUtf8(textosCampos[i]));
        ui::Twips::colocar(m_camposBtn[i], i * 1300, 0, 1300, 480);
        m_camposBtn[i]->setEnabled(false);
    }
    m_camposBtn[2]->setColorTexto(ui::vbColor(5987062));
    m_listaCampos = new QTableView(m_panelCampos);
    m_listaCampos->setObjectName("PanelCamposLST");
    auto *aspecto = new AspectoCampos(m_listaCampos);
    aspecto->setSourceModel(m_campos);
    m_listaCampos->setModel(aspecto);
    m_listaCampos->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listaCampos->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listaCampos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listaCampos->horizontalHeader()->hide();
    m_listaCampos->verticalHeader()->hide();
    m_listaCampos->setIconSize(QSize(32, 32));
    for (int c = 1; c <= ColCampos::total; ++c)
        m_listaCampos->setColumnHidden(c - 1, c != ColCampos::Titulo);
    m_listaCampos->horizontalHeader()->setStretchLastSection(false);
    m_listaCampos->horizontalHeader()->setSectionResizeMode(ColCampos::Titulo - 1,
                                                            QHeaderView::Stretch);
    ui::Twips::colocar(m_listaCampos, 0, 540, kPanelAncho, area.height() - 555);

    m_plantillasMostrar = boton(m_panelPlantillas, "PanelPlantillasBTNshow", "Mostrar");
    m_plantillasEliminar = boton(m_panelPlantillas, "PanelPlantillasBTNdele", "Eliminar");
    m_plantillasGuardar =
        boton(m_panelPlantillas, "PanelPlantillasBTNsave", "Guardar como nueva plantilla...");
    ui::Twips::colocar(m_plantillasMostrar, 0, 0, 1950, 480);
    ui::Twips::colocar(m_plantillasEliminar, 1950, 0, 1950, 480);
    m_listaPlantillas = new ui::Rejilla(m_panelPlantillas);
    m_listaPlantillas->setObjectName("PanelPlantillasLST");
    ui::Twips::colocar(m_listaPlantillas, 0, 495, kPanelAncho, area.height() - (495 + 480 + 30));
    ui::Twips::colocar(m_plantillasGuardar, 0, area.height() - 480, kPanelAncho, 480);
}

void APLwDocumentosAdmin::proFormUI_Configurar()
{
    // Pictures and pointers.
    imagen(botonCerrar(), "ico24x24", "icoFormClose");
    for (QWidget *w :
         {static_cast<QWidget *>(m_listaMarco), static_cast<QWidget *>(m_itemImagen),
          static_cast<QWidget *>(m_panelCampos), static_cast<QWidget *>(m_panelPlantillas),
          static_cast<QWidget *>(m_calendarioFrm)})
        w->setCursor(ui::Iconos::cursor());

    // Grid columns.
    m_listaDatos->quitarColumnas();
    m_listaDatos->setImagenes(ui::Iconos::lista("ico48x48"));
    m_listaDatos->agregarColumna("DataKey", QString(), Qt::AlignLeft | Qt::AlignVCenter, -1, 0,
                                 false);
    const int valor = m_listaDatos->agregarColumna("DataValue");
    m_listaDatos->setColumnaEstirada(valor);
    m_listaPlantillas->quitarColumnas();
    m_listaPlantillas->setImagenes(ui::Iconos::lista("ico32x32"));
    m_listaPlantillas->setColumnaEstirada(m_listaPlantillas->agregarColumna("Plantilla"));

    // Calendar at the sign-in date, its frame 30 twips larger.
    if (data::sesion().ZUVGLvSesionFecha.isValid())
        m_calendario->setSelectedDate(data::sesion().ZUVGLvSesionFecha);
    m_calendario->adjustSize();
    m_calendarioFrm->resize(m_calendario->width() + 2, m_calendario->height() + 2);

    // Stacking.
    m_pagina->raise();
    m_scroll->raise();
    for (QWidget *w :
         {static_cast<QWidget *>(m_panelConfiguracion), static_cast<QWidget *>(m_panelCampos),
          static_cast<QWidget *>(m_panelPlantillas), static_cast<QWidget *>(m_botonesFrm),
          static_cast<QWidget *>(m_menuPaneles), static_cast<QWidget *>(m_menuOpciones),
          static_cast<QWidget *>(m_menuImprimir), static_cast<QWidget *>(m_menuAgregarCampo)})
        w->raise();

    proFormUI_ListaDatosCargarBD();
    proFormUI_ListaDatosFiltrar(QString());

    const bool configura = data::sesion().ZUVGLvPermisoConfiguracionAcceso;
    m_botonAgregar->setEnabled(configura);
    if (m_proceso == 0) {
        if (configura)
            proFormDatos_Nuevo();
        else
            proFormUI_Habilitar(true);
    }
}

void APLwDocumentosAdmin::proFormUI_ListaDatosCargarBD()
{
    const ListaLeida r = leerListaEstructuras(data::sesion().ZUVGLvConexionDatos);
    if (!r.ok) {
        data::ErrorBd error = r.error;
        error.detalle.clear();
        core::proErrorRegistrar(error, kVentana, "proFormUI_ListaDatosCargarBD", this);
        return;
    }
    m_lista = r.filas;
}

void APLwDocumentosAdmin::proFormUI_ListaDatosFiltrar(const QString &inTextoFiltro)
{
    m_listaDatos->setRedibujar(false);
    m_listaDatos->limpiar();
    const QVector<int> filas = filtrarEstructuras(m_lista, inTextoFiltro);
    m_listaDatos->setFilas(filas.size());
    const int on = m_listaDatos->imagenes().indice("icoEstadoON") - 1;
    const int off = m_listaDatos->imagenes().indice("icoEstadoOFF") - 1;
    const int llave = m_listaDatos->columna("DataKey");
    const int valor = m_listaDatos->columna("DataValue");
    for (int i = 0; i < filas.size(); ++i) {
        const EstructuraFila &e = m_lista.at(filas.at(i));
        m_listaDatos->setCelda(i + 1, llave, e.Documento);
        m_listaDatos->setCelda(i + 1, valor, e.Titulo, ui::Rejilla::UnaLineaCentrada,
                               e.Activo ? on : off, e.Activo ? QColor() : ui::vbColor(12632256));
    }
    m_listaDatos->setRedibujar(true);
    const QSignalBlocker bloqueo(m_listaDatos);
    m_listaDatos->limpiarSeleccion();
}

void APLwDocumentosAdmin::proFormUI_Limpiar()
{
    for (QLineEdit *e : m_itemText) {
        e->clear();
        e->setProperty("Tag", QString());
    }
    m_itemImagen->clear();
    m_itemImagen->setProperty("Imagen", QString());
    m_menuAgregarCampo->hide();
    m_pagina->proModulo_Documento_Descargar();
    m_pagina->proDocumentoSEL_Quitar(false);
    for (ui::BotonPlano *b : m_camposBtn)
        b->setEnabled(false);
    m_campos->limpiar();
    m_incompleta = false;
    m_plantillasCargadas = false;
    m_plantillaModo = 0;
    m_plantillaCambios = false;
    m_plantillaNombre.clear();
    m_plantillasMostrar->setEnabled(false);
    m_plantillasEliminar->setEnabled(false);
    m_plantillasGuardar->setEnabled(false);
    m_listaPlantillas->limpiar();
    proPanelCampoCFG_Limpiar();
    proPanelCampoCFG_Deshabilitar();
    m_menuVisible.clear();
    m_menuOpciones->hide();
    m_menuPaneles->hide();
    m_menuImprimir->hide();
    m_exportarArchivo.clear();
    m_campoRegistro = CampoRegistro();
}

void APLwDocumentosAdmin::proFormUI_Habilitar(bool inBloquear)
{
    for (int i = 0; i < 3; ++i) {
        m_itemText[i]->setEnabled(!inBloquear);
        const bool requerido = m_itemTitulo[i]->property("Tag").toString() == "R";
        colorTexto(m_itemTitulo[i], inBloquear ? 12632256 : (requerido ? 7692887 : 12431016));
        colorBorde(m_itemBorde[i], inBloquear ? 16250356 : 14737632);
    }
    m_itemImagen->setEnabled(!inBloquear);
}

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
        const QSignalBlocker bloqueo(m_listaDatos);
        m_listaDatos->limpiarSeleccion();
    }
    estadoEncabezado(true);
    m_botonAgregarCampo->setVisible(true);
    m_botonImprimir->setEnabled(false);
    m_botonGuardar->setEnabled(true);
    m_proceso = 1;
    proFormDatos_MarcarCambios(true);
    m_cambios = false;
    m_botonPaneles->setEnabled(true);
    m_scroll->setValue(0);
    m_pagina->fijarAltoTwips(qMax(0, ui::Twips::dePixeles(m_documentoFrm->height()) - 720));
    proFormUI_ScrollAjustar();
    m_pagina->subDocumentoOBJ_LoadFecha();
}

void APLwDocumentosAdmin::proFormDatos_Mostrar(const QString &inCampoBuscar,
                                               const QString &inTextoBuscar)
{
    if (inTextoBuscar.isEmpty())
        return;
    proFormUI_Limpiar();
    // Every caller looks a structure up by its internal name.
    EstructuraLeida r;
    if (inCampoBuscar == "Documento") {
        r = leerEstructura(data::sesion().ZUVGLvConexionDatos, inTextoBuscar);
        if (!r.ok) {
            core::proErrorRegistrar(r.error, kVentana, "proFormDatos_Mostrar", this);
            return;
        }
    }
    if (r.encontrada) {
        const data::Sesion &s = data::sesion();
        m_proceso = 2;
        m_botonImprimir->setEnabled(s.ZUVGLvPermisoDocumentosClinicosImprimir);
        m_botonGuardar->setEnabled(s.ZUVGLvPermisoDocumentosClinicosCrear);
        m_plantillasGuardar->setEnabled(s.ZUVGLvPermisoDocumentosClinicosCrear);
        proFormUI_Habilitar(!s.ZUVGLvPermisoDocumentosClinicosCrear);
        m_itemText[1]->setEnabled(false);
        m_botonAgregarCampo->setVisible(false);
        m_botonPaneles->setEnabled(true);
        m_menuOpcionesBtn[1]->setEnabled(true);
        m_itemText[0]->setText(r.fila.Titulo);
        m_itemText[0]->setProperty("Tag", r.fila.Titulo);
        m_itemText[1]->setText(r.fila.Documento);
        m_itemText[1]->setProperty("Tag", r.fila.Documento);
        estadoEncabezado(r.fila.Activo);
    } else {
        proFormUI_Habilitar(true);
    }
    proPanelCampos_LoadLST(m_itemText[1]->text());
    m_pagina->proModulo_Documento_LoadLST(0);
    if (m_panelPlantillas->isVisible()) {
        proPanelPlantillas_LoadLST(m_itemText[1]->text());
        proPanelPlantillas_Nueva();
    }
    proFormDatos_MarcarCambios(false);
}

void APLwDocumentosAdmin::proPanelCampos_LoadLST(const QString &inDocumento)
{
    m_campos->limpiar();
    if (inDocumento.isEmpty())
        return;
    const CamposLeidos r = leerCamposEstructura(data::sesion().ZUVGLvConexionDatos, inDocumento);
    m_campos->cargar(r.filas);
    m_incompleta = !r.completo;
    if (!r.completo)
        core::proErrorRegistrar(r.error, kVentana, "proPanelCampos_LoadLST", this);
}

void APLwDocumentosAdmin::proFormDatos_MarcarCambios(bool cambios)
{
    m_cambios = cambios;
    m_botonGuardar->setText(cambios ? "Guardar" : "Guardado");
    imagen(m_botonGuardar, "ico16x16", cambios ? QString() : QString("icoSaved"));
}

void APLwDocumentosAdmin::proFormUI_ScrollAjustar()
{
    const int pagina = m_pagina->altoTwips();
    const int area = ui::Twips::dePixeles(m_documentoFrm->height());
    const int ancho = ui::Twips::dePixeles(m_documentoFrm->width());
    if (pagina > area && pagina > 0) {
        m_desplazamiento = pagina + 710 - area;
        ui::Twips::colocar(m_scroll, ancho - 300, 0, 300, area - 15);
        m_scroll->setPageStep(qRound(double(area) * 100 / pagina));
        m_scroll->setSingleStep(m_scroll->pageStep() / 4);
        m_scroll->show();
        m_scroll->raise();
    } else {
        m_scroll->hide();
    }
}

int APLwDocumentosAdmin::filaListaCampos() const
{
    const QModelIndexList filas = m_listaCampos->selectionModel()->selectedRows();
    return filas.isEmpty() ? 0 : filas.first().row() + 1;
}

void APLwDocumentosAdmin::seleccionarFilaListaCampos(int fila)
{
    if (fila < 1 || fila > m_campos->filas())
        m_listaCampos->clearSelection();
    else
        m_listaCampos->selectRow(fila - 1);
}

bool APLwDocumentosAdmin::configuracionVisible() const
{
    return !m_panelConfiguracion->isHidden();
}

void APLwDocumentosAdmin::proMenu_Cerrar()
{
    if (m_menuVisible == "MenuPaneles")
        m_menuPaneles->hide();
    else if (m_menuVisible == "MenuOpciones")
        m_menuOpciones->hide();
    else
        return;
    m_menuVisible.clear();
}

void APLwDocumentosAdmin::proPanelPlantillas_LoadLST(const QString &inDocumento)
{
    Q_UNUSED(inDocumento)
    m_listaPlantillas->limpiar();
    m_plantillasCargadas = true;
}

void APLwDocumentosAdmin::proPanelPlantillas_Nueva()
{
    m_plantillaModo = 1;
    m_plantillaCambios = false;
    m_plantillaNombre.clear();
    m_plantillasGuardar->setText("Guardar como nueva plantilla...");
}

} // namespace structures
