#include "structures/PanelCampoCFG.h"

#include "core/Regional.h"
#include "structures/AspectoPanel.h"
#include "structures/AyudasConfiguracion.h"
#include "structures/BotonesConfiguracion.h"
#include "structures/Campo.h"
#include "structures/ModeloCampos.h"
#include "structures/NombreCampo.h"
#include "structures/PaginaDiseno.h"
#include "structures/PanelCampos.h"
#include "structures/RevisionLlenado.h"
#include "structures/TiposCampo.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/FocoCampos.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Propiedades.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <utility>

namespace structures
{

namespace
{

constexpr int kListaAlto = 2400;    // the pop-up list's frame
constexpr int kMarcoDerecho = 3540; // where the inputs' frames end on the right

constexpr ui::ColorVB kTituloActivo = ui::paleta::kGrisAzulado;
constexpr ui::ColorVB kTituloInactivo = ui::paleta::kPlata;
constexpr ui::ColorVB kBordeNormal = ui::paleta::kGrisBorde;
constexpr ui::ColorVB kBordeFoco = ui::paleta::kGrisAzulado;
constexpr ui::ColorVB kBordeRechazo = ui::paleta::kRojoFalta;
constexpr ui::ColorVB kBordeInactivo = ui::paleta::kGrisNiebla;

const char *const kAcciones[7] = {"", "", "", "MoverL", "MoverT", "MoverW", "MoverH"};

bool caracterSimple(const QString &t, bool (*admitido)(ushort))
{
    if (t.size() != 1)
        return t.isEmpty();
    const ushort u = t.at(0).unicode();
    return u == 0x08 || u < 0x20 || u == 0x7f || admitido(u);
}

bool letraODigito(ushort u)
{
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
}

bool digitoOMarca(ushort u)
{
    return (u >= '0' && u <= '9') || u == ',' || u == '.';
}

QString textoControl(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return p->toPlainText();
    return QString();
}

void fijarTexto(QWidget *w, const QString &t)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(t);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        p->setPlainText(t);
}

QString textoCentimetros(const QVariant &valor)
{
    return core::Format(valor.toDouble(), "#0.0");
}

// The geometry inputs (3 to 6): where they stand and their captions.
const QRect kCajasGeometria[4] = {QRect(240, 2220, 1560, 480), QRect(1980, 2220, 1560, 480),
                                  QRect(240, 3060, 1560, 480), QRect(1980, 3060, 1560, 480)};
const char *const kTitulosGeometria[4] = {"Margen lateral", "Márgen superior", "Ancho", "Altura"};

// What a geometry input takes, in centimetres with one decimal.
constexpr double kMinimoGeometria = 0.1;
constexpr double kMaximoGeometria = 21;

// Room for a grouped number with a decimal ("1.234,5"): with four characters
// "1.500" was cut to "1.50", another measure than the one typed, with no word.
constexpr int kLargoGeometria = 7;

// What a geometry input holds, typed or the "#0.0" the panel wrote: a number
// a person wrote ("1.500" is 1500, "1,5" and "1.5" are 1,5).
double geometriaEscrita(const QString &texto, bool *ok = nullptr)
{
    return core::leerNumeroEscrito(texto, ok);
}

} // namespace

QString nombreCampoEscrito(const QString &texto)
{
    if (texto == "cpo")
        return QString();
    if (texto.isEmpty())
        return texto;
    QString resto = texto;
    resto.remove("cpo");
    return "cpo" + resto;
}

bool geometriaAceptada(const QString &texto, double *cm)
{
    bool ok = false;
    const double v = geometriaEscrita(texto, &ok);
    if (!ok)
        return false;
    if (cm)
        *cm = v;
    // Judged as the input shows and stores it, with one decimal: "0,04" would
    // be a field of no size, which cannot be laid out, printed or stored.
    const double guardado = std::round(v * 10) / 10;
    return guardado >= kMinimoGeometria - 1e-9 && guardado <= kMaximoGeometria + 1e-9;
}

QString pasoGeometria(const QString &texto, bool arriba)
{
    bool ok = false;
    const double v = geometriaEscrita(texto, &ok);
    if (!ok)
        return QString();
    if (arriba)
        return v < 21 ? core::Format(v + 0.1, "#0.0") : QString();
    return v > 0.8 ? core::Format(v - 0.1, "#0.0") : QString();
}

PanelCampoCFG::PanelCampoCFG(AnfitrionDiseno &anfitrion, PaginaDiseno &pagina, QWidget *padre)
    : QFrame(padre), m_anfitrion(anfitrion), m_pagina(pagina)
{
    setObjectName("PanelCampoCFG_FRM");
    fondoBlanco(this);
    construir();
    conectar();
    proPanelCampoCFG_Limpiar();
    proPanelCampoCFG_Deshabilitar();
}

QFrame *PanelCampoCFG::grupo(const char *nombre, int alto)
{
    auto *g = new QFrame(m_info);
    g->setObjectName(QString::fromUtf8(nombre));
    ui::Twips::colocar(g, 0, kFijo, m_anchoContenido, alto);
    return g;
}

void PanelCampoCFG::entradaTexto(int indice, QWidget *padre, const QRect &m, const char *titulo)
{
    auto *t = new QLabel(QString::fromUtf8(titulo), padre);
    t->setObjectName(nombreArreglo("PanelCampoCFG_ItemTXT_TTL", indice));
    // A caption over a frame that ends at the content's right margin may run
    // on to the content's edge: nothing stands beside it there.
    const bool alBorde = m.x() + m.width() >= kMarcoDerecho;
    ui::Twips::colocar(t, m.x(), m.y() - 300, alBorde ? m_anchoContenido - m.x() : m.width(), 300);
    auto *marco = new QFrame(padre);
    marco->setObjectName(nombreArreglo("PanelCampoCFG_ItemTXT_MCO", indice));
    ui::Twips::colocar(marco, m.x(), m.y(), m.width(), m.height());
    const bool geometria = indice >= 3 && indice <= 6;
    QWidget *e = nullptr;
    if (indice == 7) {
        auto *p = new QPlainTextEdit(padre);
        p->setFrameShape(QFrame::NoFrame);
        p->setTabChangesFocus(true);
        ui::Twips::colocar(p, m.x() + 30, m.y() + 30, m.width() - 60, m.height() - 60);
        e = p;
    } else {
        auto *l = new QLineEdit(padre);
        l->setFrame(false);
        l->setMaxLength(indice == 1 ? 20 : indice == 2 ? 50 : kLargoGeometria);
        if (geometria)
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::Twips::colocar(l, m.x() + 60, m.y() + 60, m.width() - (geometria ? 540 : 120), 360);
        e = l;
    }
    e->setObjectName(nombreArreglo("PanelCampoCFG_ItemTXT", indice));
    e->installEventFilter(this);
    t->setBuddy(e);
    m_txt[indice] = e;
    m_txtTitulo[indice] = t;
    m_txtMarco[indice] = marco;
    if (!geometria)
        return;
    // Steppers take no focus, so the input's check on leaving does not run.
    // Their input is their focus proxy: a click finds the focus already where
    // it belongs and goes no further up to the scrolling panel, which would
    // take it (and judge the input, refusing a measure still past the edge
    // instead of stepping it back). Another input's stepper still leaves the
    // one typed in, which is judged as any click away from it.
    // The steppers are pictures on white, the focus picture under the mouse.
    m_arriba[indice] =
        boton(padre, nombreArreglo("PanelCampoCFG_ItemTXT_BTNup", indice), QString());
    m_abajo[indice] = boton(padre, nombreArreglo("PanelCampoCFG_ItemTXT_BTNdw", indice), QString());
    const char *const imagenes[2][2] = {{"icoMax", "icoMaxFocus"}, {"icoMin", "icoMinFocus"}};
    int cual = 0;
    for (ui::BotonPlano *b : {m_arriba[indice], m_abajo[indice]}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setFocusProxy(e);
        b->setColores(ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco),
                      ui::vbColor(ui::paleta::kGris), ui::vbColor(ui::paleta::kGrisCarbon));
        imagen(b, "ico16x16", imagenes[cual][0]);
        b->setImagenEncima(ui::Iconos::imagen("ico16x16", imagenes[cual][1]));
        ++cual;
    }
    ui::Twips::colocar(m_arriba[indice], m.right() + 1 - 420, m.y() + 15, 405, 225);
    ui::Twips::colocar(m_abajo[indice], m.right() + 1 - 420, m.y() + 240, 405, 225);
}

void PanelCampoCFG::entradaLista(int indice, QWidget *padre, const char *titulo)
{
    auto *t = new QLabel(QString::fromUtf8(titulo), padre);
    t->setObjectName(nombreArreglo("PanelCampoCFG_ItemLST_TTL", indice));
    // The longest captions of the panel: the content's whole width.
    ui::Twips::colocar(t, 240, 60, m_anchoContenido - 240, 300);
    auto *marco = new QFrame(padre);
    marco->setObjectName(nombreArreglo("PanelCampoCFG_ItemLST_MCO", indice));
    ui::Twips::colocar(marco, 240, 360, 3300, 480);
    auto *e = new QLineEdit(padre);
    e->setObjectName(nombreArreglo("PanelCampoCFG_ItemLST", indice));
    e->setFrame(false);
    e->setReadOnly(indice == 1);
    e->installEventFilter(this);
    ui::Twips::colocar(e, 300, 420, 2760, 360);
    t->setBuddy(e);
    auto *b = boton(padre, nombreArreglo("PanelCampoCFG_ItemLST_BTN", indice), QString());
    b->setToolTip("F4");
    b->setFocusPolicy(Qt::NoFocus);
    b->setColores(ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco),
                  b->colorTexto(), b->colorTextoEncima());
    imagen(b, "ico16x16", "icoDown");
    ui::Twips::colocar(b, 3120, 405, 390, 390);
    m_lst[indice] = e;
    m_lstTitulo[indice] = t;
    m_lstMarco[indice] = marco;
    m_lstBoton[indice] = b;
}

void PanelCampoCFG::check(int indice, int x, const char *titulo)
{
    auto *c = new QLabel(m_info);
    c->setObjectName(nombreArreglo("PanelCampoCFG_ItemCHK", indice));
    c->setCursor(ui::Iconos::cursor());
    c->installEventFilter(this);
    ui::Twips::colocar(c, x, 3840, 480, 480);
    auto *t = new QLabel(QString::fromUtf8(titulo), m_info);
    t->setObjectName(nombreArreglo("PanelCampoCFG_ItemCHK_TTL", indice));
    t->setCursor(ui::Iconos::cursor());
    t->installEventFilter(this);
    // The caption ends where the content does.
    ui::Twips::colocar(t, x + 540, 3930, qMin(1140, m_anchoContenido - (x + 540)), 300);
    m_chk[indice] = c;
    m_chkTitulo[indice] = t;
}

void PanelCampoCFG::construir()
{
    // What the panel leaves beside its viewport's scroll bar.
    m_anchoContenido =
        kPanelAncho - ui::Twips::dePixeles(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    m_scrl = new QScrollArea(this);
    m_scrl->setObjectName("PanelCampoCFG_FRMscrl");
    m_scrl->setFrameShape(QFrame::NoFrame);
    m_scrl->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrl->setWidgetResizable(false);
    m_info = new QWidget;
    m_info->setObjectName("PanelCampoCFG_FRMinfo");
    fondoBlanco(m_info);
    m_info->installEventFilter(this);
    m_scrl->setWidget(m_info);
    fondoBlanco(m_scrl->viewport());

    entradaTexto(1, m_info, QRect(240, 420, 3300, 480), "Nombre del campo");
    entradaTexto(2, m_info, QRect(240, 1320, 3300, 480), "Título");
    for (int i = 3; i <= 6; ++i)
        entradaTexto(i, m_info, kCajasGeometria[i - 3], kTitulosGeometria[i - 3]);
    check(1, 240, "Obligatorio");
    check(2, 1980, "Disponible");

    m_grupoTamano = grupo("PanelCampoCFG_FRMCPOtamaño", kTamano);
    entradaLista(1, m_grupoTamano, "Tamaño de la información a ingresar");
    m_grupoFormato = grupo("PanelCampoCFG_FRMCPOformato", kFormato);
    entradaLista(2, m_grupoFormato, "Formato para mostrar la información");
    m_grupoConfig = grupo("PanelCampoCFG_FRMCPOconfig", kConfig);
    entradaTexto(7, m_grupoConfig, QRect(240, 360, 3300, 1800), "Datos de configuración");
    static const char *const nombres[3] = {"PanelCampoCFG_FRMCPOconfigBTNinfo",
                                           "PanelCampoCFG_FRMCPOconfigBTNvalidar",
                                           "PanelCampoCFG_FRMCPOconfigBTNaplicar"};
    static const char *const textos[3] = {"Info", "Validar", "Aplicar"};
    for (int i = 0; i < 3; ++i) {
        m_botonesConfig[i] = boton(m_grupoConfig, nombres[i], textos[i]);
        // Pressing one does not leave the input that has the focus.
        m_botonesConfig[i]->setFocusPolicy(Qt::NoFocus);
        ui::Twips::colocar(m_botonesConfig[i], 240 + i * 1125, 2220, 1050, 420);
    }
    m_botonesConfig[1]->setColores(
        ui::vbColor(ui::paleta::kGrisFondo), ui::vbColor(ui::paleta::kGrisFondo),
        ui::vbColor(ui::paleta::kAzulEnlace), ui::vbColor(ui::paleta::kAzulEnlace));
    m_botonesConfig[2]->setColores(
        ui::vbColor(ui::paleta::kVerdeGuardar), ui::vbColor(ui::paleta::kVerdeGuardar),
        ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));

    m_listaFrm = new QFrame(m_info);
    m_listaFrm->setObjectName("PanelCampoCFG_ItemLST_ListaFRM");
    m_listaFrm->setAutoFillBackground(true);
    m_lista = new QTreeWidget(m_listaFrm);
    m_lista->setObjectName("PanelCampoCFG_ItemLST_ListaLST");
    m_lista->setColumnCount(1);
    m_lista->setHeaderLabels({"Ítem"});
    m_lista->setRootIsDecorated(false);
    // The column keeps its width (the list's less 400 twips) as the list shows.
    m_lista->header()->setStretchLastSection(false);
    m_lista->setFrameShape(QFrame::NoFrame);
    m_lista->installEventFilter(this);
    m_listaFrm->hide();
}

void PanelCampoCFG::conectar()
{
    connect(static_cast<QLineEdit *>(m_txt[1]), &QLineEdit::textChanged, this,
            &PanelCampoCFG::nombreCambiado);
    connect(static_cast<QLineEdit *>(m_txt[2]), &QLineEdit::textChanged, this,
            &PanelCampoCFG::tituloCambiado);
    for (int i = 3; i <= 6; ++i) {
        connect(static_cast<QLineEdit *>(m_txt[i]), &QLineEdit::textChanged, this,
                [this, i](const QString &t) { geometriaCambiada(i, t); });
        connect(m_arriba[i], &QPushButton::clicked, this, [this, i] { pasar(i, true); });
        connect(m_abajo[i], &QPushButton::clicked, this, [this, i] { pasar(i, false); });
    }
    connect(static_cast<QPlainTextEdit *>(m_txt[7]), &QPlainTextEdit::textChanged, this,
            &PanelCampoCFG::configuracionCambiada);
    connect(m_lst[1], &QLineEdit::textChanged, this, &PanelCampoCFG::tamanoCambiado);
    connect(m_lst[2], &QLineEdit::textChanged, this, &PanelCampoCFG::formatoCambiado);
    for (int i = 1; i <= 2; ++i)
        connect(m_lstBoton[i], &QPushButton::clicked, this, [this, i] { abrirLista(i); });
    connect(m_lista, &QTreeWidget::itemClicked, this, [this] { elegirDeLista(); });
    connect(m_botonesConfig[0], &QPushButton::clicked, this,
            &PanelCampoCFG::PanelCampoCFG_FRMCPOconfigBTNinfo);
    connect(m_botonesConfig[1], &QPushButton::clicked, this,
            &PanelCampoCFG::PanelCampoCFG_FRMCPOconfigBTNvalidar);
    connect(m_botonesConfig[2], &QPushButton::clicked, this,
            &PanelCampoCFG::PanelCampoCFG_FRMCPOconfigBTNaplicar);
}

void PanelCampoCFG::resizeEvent(QResizeEvent *evento)
{
    QFrame::resizeEvent(evento);
    m_scrl->setGeometry(rect());
}

void PanelCampoCFG::mousePressEvent(QMouseEvent *evento)
{
    Q_EMIT menuCerrar();
    QFrame::mousePressEvent(evento);
}

int PanelCampoCFG::altoContenido() const
{
    return ui::Twips::dePixeles(m_info->height());
}

void PanelCampoCFG::colocarContenido(int alto)
{
    ui::Twips::colocar(m_info, 0, 0, m_anchoContenido, alto);
    m_scrl->verticalScrollBar()->setValue(0);
}

// ---- looks -----------------------------------------------------------------

void PanelCampoCFG::aspecto(int indice, bool habilitada)
{
    m_rechazado[indice] = false;
    m_txt[indice]->setEnabled(habilitada);
    colorTexto(m_txtTitulo[indice], habilitada ? kTituloActivo : kTituloInactivo);
    colorBorde(m_txtMarco[indice], habilitada ? kBordeNormal : kBordeInactivo);
}

void PanelCampoCFG::aspectoLista(int indice, bool habilitada)
{
    m_lst[indice]->setEnabled(habilitada);
    m_lstBoton[indice]->setEnabled(habilitada);
    colorTexto(m_lstTitulo[indice], habilitada ? kTituloActivo : kTituloInactivo);
    colorBorde(m_lstMarco[indice], habilitada ? kBordeNormal : kBordeInactivo);
}

void PanelCampoCFG::fijarCheck(int indice, const QString &tag, const QString &clave)
{
    m_chk[indice]->setProperty(ui::kTag, tag);
    imagen(m_chk[indice], "ico32x32", clave);
}

void PanelCampoCFG::bordeLista(int indice, bool foco)
{
    colorBorde(m_lstMarco[indice], foco ? kBordeFoco : kBordeNormal);
    imagen(m_lstBoton[indice], "ico16x16", foco ? "icoDownFocus" : "icoDown");
}

// ---- preparation -----------------------------------------------------------

void PanelCampoCFG::proPanelCampoCFG_Limpiar()
{
    // Emptying writes nothing back, whatever is selected.
    const bool antes = m_cargando;
    m_cargando = true;
    for (int i = 1; i <= 7; ++i)
        fijarTexto(m_txt[i], QString());
    // An emptied panel shows its measures as "1,0".
    for (int i = 3; i <= 6; ++i)
        fijarTexto(m_txt[i], "1,0");
    for (int i = 1; i <= 2; ++i) {
        m_lst[i]->clear();
        m_lst[i]->setProperty(ui::kTag, QString());
    }
    for (int i = 1; i <= 2; ++i)
        fijarCheck(i, QString(), "icoEstadoOFF");
    m_cargando = antes;
}

void PanelCampoCFG::proPanelCampoCFG_Deshabilitar()
{
    for (int i = 1; i <= 7; ++i)
        aspecto(i, false);
    for (int i = 1; i <= 2; ++i)
        aspectoLista(i, false);
    for (int i = 1; i <= 2; ++i) {
        colorTexto(m_chkTitulo[i], kTituloInactivo);
        fijarCheck(i, QString(), "icoEstadoOX");
        m_chk[i]->setEnabled(false);
    }
    for (int i = 3; i <= 6; ++i) {
        m_arriba[i]->setEnabled(false);
        m_abajo[i]->setEnabled(false);
    }
    m_grupoTamano->hide();
    m_grupoFormato->hide();
    m_grupoConfig->hide();
    ocultarLista();
    colocarContenido(kFijo);
}

void PanelCampoCFG::proPanelCampoCFG_Cargar()
{
    const QString k = m_pagina.seleccion().ZUVADMvSeleccionObjeto;
    const bool creando = m_anfitrion.ZUVLCvFormDatosProceso() == 1;
    aspecto(1, creando);
    for (int i = 2; i <= 7; ++i)
        aspecto(i, true);
    for (int i = 3; i <= 6; ++i) {
        m_arriba[i]->setEnabled(true);
        m_abajo[i]->setEnabled(true);
    }
    for (int i = 1; i <= 2; ++i) {
        colorTexto(m_chkTitulo[i], kTituloActivo);
        fijarCheck(i, QString(), "icoEstadoOFF");
        m_chk[i]->setEnabled(true);
    }

    const DescriptorCampo *tipo = descriptorCampo(k);
    const QStringList *tamanos = tipo ? tipo->tamanos() : nullptr;
    const bool tamano = tamanos != nullptr;
    aspectoLista(1, tamano && creando);
    if (tamano && creando)
        m_lst[1]->setProperty(ui::kTag, tipo->columna() == ColumnaDatos::TextoTamano
                                            ? kTamanosTexto
                                            : kTamanosNumero);
    m_grupoTamano->setVisible(tamano);

    const FormatosCampo formatos = tipo ? tipo->formatos() : FormatosCampo::Ninguno;
    const bool formato = formatos != FormatosCampo::Ninguno;
    aspectoLista(2, formato);
    if (formato)
        m_lst[2]->setProperty(ui::kTag,
                              formatos == FormatosCampo::Fecha ? kFormatosFecha : kFormatosNumero);
    m_grupoFormato->setVisible(formato);

    const bool config = tipo && tipo->configurable();
    aspecto(7, config);
    m_grupoConfig->setVisible(config);

    imagen(m_botonesConfig[2], "ico16x16", "icoSaved");

    int alto = kFijo;
    for (QFrame *g : {m_grupoTamano, m_grupoFormato, m_grupoConfig}) {
        if (g->isHidden())
            continue;
        ui::Twips::mover(g, 0, alto);
        alto += ui::Twips::dePixeles(g->height());
    }
    colocarContenido(alto);
}

void PanelCampoCFG::proPanelCampoCFG_Mostrar(int fila)
{
    const ModeloCampos &campos = m_anfitrion.PanelCamposLST();
    if (fila == 0 || fila > campos.filas())
        return;
    m_cargando = true;
    m_nombreMostrado = campos.celda(fila, ColCampos::Campo).toString();
    fijarTexto(m_txt[1], m_nombreMostrado);
    fijarTexto(m_txt[2], campos.celda(fila, ColCampos::Titulo).toString());
    const int columnas[7] = {
        0, 0, 0, ColCampos::MLateral, ColCampos::MSuperior, ColCampos::TAncho, ColCampos::TAlto};
    for (int i = 3; i <= 6; ++i)
        fijarTexto(m_txt[i], textoCentimetros(campos.celda(fila, columnas[i])));
    m_lst[2]->setText(campos.celda(fila, ColCampos::Formato).toString());
    m_lst[1]->setText(campos.celda(fila, ColCampos::DatosTamano).toString());
    fijarTexto(m_txt[7], campos.celda(fila, ColCampos::DatosCONFIG).toString());
    const int marcas[3] = {0, ColCampos::Requerido, ColCampos::Activo};
    for (int i = 1; i <= 2; ++i) {
        const bool si = campos.celda(fila, marcas[i]).toBool();
        fijarCheck(i, si ? "SI" : "NO", si ? "icoEstadoON" : "icoEstadoOFF");
    }
    m_cargando = false;
}

// ---- changes -----------------------------------------------------------------

bool PanelCampoCFG::puedeEscribir() const
{
    return !m_cargando && m_pagina.seleccion().ZUVADMvSeleccion;
}

void PanelCampoCFG::marcar()
{
    marcarCambiosEstructura(m_anfitrion);
}

void PanelCampoCFG::nombreCambiado(const QString &t)
{
    if (!puedeEscribir())
        return;
    const SeleccionDiseno &sel = m_pagina.seleccion();
    const ControlCampo c = m_pagina.campo(sel.ZUVADMvSeleccionIndice);
    TituloCampo titulo = c.leerTitulo();
    titulo.nombre = t;
    m_pagina.fijarTitulo(sel.ZUVADMvSeleccionIndice, c.tituloTexto, titulo.texto());
    m_anfitrion.PanelCamposLST().fijarCelda(sel.ZUVADMvSeleccionFila, ColCampos::Campo, t);
    marcar();
}

void PanelCampoCFG::tituloCambiado(const QString &t)
{
    if (!puedeEscribir())
        return;
    const SeleccionDiseno &sel = m_pagina.seleccion();
    m_pagina.fijarTitulo(sel.ZUVADMvSeleccionIndice, t,
                         m_pagina.campo(sel.ZUVADMvSeleccionIndice).tituloTag);
    m_anfitrion.PanelCamposLST().fijarCelda(sel.ZUVADMvSeleccionFila, ColCampos::Titulo, t);
    marcar();
}

void PanelCampoCFG::geometriaCambiada(int indice, const QString &t)
{
    bool ok = false;
    geometriaEscrita(t, &ok);
    if (!ok) {
        // What typing a measure passes through stays as typed, the field
        // where it was; leaving the input says what is wrong with it. Any
        // other text is put back to a measure, which comes back through here.
        if (!core::medidaEnCurso(t))
            fijarTexto(m_txt[indice], "1,0");
        return;
    }
    if (!puedeEscribir())
        return;
    // Only a measure the input takes moves the field. One it will refuse on
    // leaving ("1.000", a margin past the page's edge) leaves the field where
    // it was: a road that leaves the input unchecked (another field chosen on
    // the page) never keeps a field off the page. The margin and the width
    // fit together, so a change of one may let the other's measure in.
    if (!cajaEnPagina(indice))
        return;
    const bool pareja = indice == 3 || indice == 5;
    for (int i = 3; i <= 6; ++i) {
        if (i != indice && !(pareja && (i == 3 || i == 5)))
            continue;
        double cm = 0;
        if (geometriaAceptada(textoControl(m_txt[i]), &cm))
            m_pagina.proDocumentoSEL_Mover(kAcciones[i], float(cm));
    }
}

void PanelCampoCFG::escribirGeometria(const QString &accion, const QString &texto)
{
    for (int i = 3; i <= 6; ++i)
        if (accion == QLatin1String(kAcciones[i]))
            fijarTexto(m_txt[i], texto);
}

void PanelCampoCFG::pasar(int indice, bool arriba)
{
    if (indice < 3 || indice > 6 || !m_txt[indice]->isEnabled())
        return;
    const QString actual = textoControl(m_txt[indice]);
    const QString nuevo = pasoGeometria(actual, arriba);
    // From a measure the input takes, the arrows stop at the page's edge as
    // they stop at the range's ends; from a refused one they step either
    // way, so the user can walk it back to one that fits.
    if (nuevo.isEmpty() || (tomaria(indice, actual) && !tomaria(indice, nuevo)))
        return;
    fijarTexto(m_txt[indice], nuevo);
}

void PanelCampoCFG::configuracionCambiada()
{
    if (!puedeEscribir())
        return;
    // "Aplicar" shows its picture only while the box holds what was applied.
    imagen(m_botonesConfig[2], "ico16x16", QString());
    marcar();
}

// ---- the configuration's buttons ------------------------------------------------

QString PanelCampoCFG::configuracionEscrita() const
{
    // Blanks around the text go; typed line breaks stay and count.
    QString c = textoControl(m_txt[7]);
    int inicio = 0;
    while (inicio < c.size() && c.at(inicio) == ' ')
        ++inicio;
    int fin = c.size();
    while (fin > inicio && c.at(fin - 1) == ' ')
        --fin;
    return c.mid(inicio, fin - inicio);
}

void PanelCampoCFG::PanelCampoCFG_FRMCPOconfigBTNinfo()
{
    const SeleccionDiseno &sel = m_pagina.seleccion();
    if (!sel.ZUVADMvSeleccion)
        return;
    const AyudaConfiguracion a = ayudaConfiguracion(
        m_anfitrion.PanelCamposLST().celda(sel.ZUVADMvSeleccionFila, ColCampos::Objeto).toString());
    if (!a.titulo.isEmpty())
        ui::Mensajes::informarTitulado(this, a.titulo, a.texto, ui::IconoMensaje::Ninguno);
}

namespace
{

// The search value a query check asks for under the field's title.
QString preguntarValorBusqueda(QWidget *padre, const QString &titulo)
{
    QString valor;
    if (!ui::plataforma().pedirTexto(padre, ui::Mensajes::kTitulo, titulo, valor))
        return QString();
    return valor;
}

} // namespace

CampoConfigurado PanelCampoCFG::campoSeleccionado()
{
    const SeleccionDiseno &sel = m_pagina.seleccion();
    return {m_anfitrion.PanelCamposLST(),
            m_pagina,
            sel.ZUVADMvSeleccionFila,
            sel.ZUVADMvSeleccionIndice,
            textoControl(m_txt[1]).trimmed(),
            [this](const QString &t) { return preguntarValorBusqueda(this, t); },
            window()};
}

void PanelCampoCFG::PanelCampoCFG_FRMCPOconfigBTNvalidar()
{
    if (!m_pagina.seleccion().ZUVADMvSeleccion)
        return;
    const CampoConfigurado campo = campoSeleccionado();
    const QString mensaje = mensajeValidar(campo, configuracionEscrita());
    if (!mensaje.isEmpty())
        ui::Mensajes::informar(this, mensaje);
}

void PanelCampoCFG::PanelCampoCFG_FRMCPOconfigBTNaplicar()
{
    if (!m_pagina.seleccion().ZUVADMvSeleccion)
        return;
    const CampoConfigurado campo = campoSeleccionado();
    QString rechazo;
    if (!aplicarConfiguracion(campo, configuracionEscrita(), &rechazo)) {
        if (!rechazo.isEmpty())
            ui::Mensajes::informar(this, rechazo);
        return;
    }
    imagen(m_botonesConfig[2], "ico16x16", "icoSaved");
}

void PanelCampoCFG::tamanoCambiado(const QString &t)
{
    if (!puedeEscribir())
        return;
    const SeleccionDiseno &sel = m_pagina.seleccion();
    // A new size empties a text and zeroes a number: the old value may not fit.
    if (const DescriptorCampo *tipo = descriptorCampo(sel.ZUVADMvSeleccionObjeto);
        tipo && tipo->tamanos()) {
        if (tipo->valorNumerico())
            m_pagina.fijarValor(sel.ZUVADMvSeleccionIndice, "0", "0");
        else
            m_pagina.fijarValor(sel.ZUVADMvSeleccionIndice, QString(), QString());
    }
    ModeloCampos &campos = m_anfitrion.PanelCamposLST();
    // What is typed from now on is held to the new size.
    m_pagina.fijarTamano(sel.ZUVADMvSeleccionIndice, t,
                         campos.celda(sel.ZUVADMvSeleccionFila, ColCampos::DatosCONFIG).toString());
    campos.fijarCelda(sel.ZUVADMvSeleccionFila, ColCampos::DatosTamano, t);
    marcar();
}

void PanelCampoCFG::formatoCambiado(const QString &t)
{
    if (!puedeEscribir())
        return;
    const SeleccionDiseno &sel = m_pagina.seleccion();
    const int indice = sel.ZUVADMvSeleccionIndice;
    const DescriptorCampo *tipo = descriptorCampo(sel.ZUVADMvSeleccionObjeto);
    const FormatosCampo formatos = tipo ? tipo->formatos() : FormatosCampo::Ninguno;
    m_pagina.fijarFormato(indice, t);
    const QString tag = m_pagina.campo(indice).valorTag;
    // The value held, shown anew by its kind's rule in the new format.
    if (formatos == FormatosCampo::Numero) {
        m_pagina.fijarValor(indice, tipo->textoValor(core::Val(tag), t), tag);
    } else if (formatos == FormatosCampo::Fecha) {
        const QDate fecha = core::Regional::leerFecha(tag);
        m_pagina.fijarValor(indice, fecha.isValid() ? tipo->textoValor(fecha, t) : QString(), tag);
    }
    m_anfitrion.PanelCamposLST().fijarCelda(sel.ZUVADMvSeleccionFila, ColCampos::Formato, t);
    marcar();
}

void PanelCampoCFG::alternarCheck(int indice)
{
    const bool si = m_chk[indice]->property(ui::kTag).toString() == "NO";
    fijarCheck(indice, si ? "SI" : "NO", si ? "icoEstadoON" : "icoEstadoOFF");
    const SeleccionDiseno &sel = m_pagina.seleccion();
    if (!m_cargando) {
        const int fila = sel.ZUVADMvListaInactivo ? sel.ZUVADMvListaInactivoFila
                         : sel.ZUVADMvSeleccion   ? sel.ZUVADMvSeleccionFila
                                                  : 0;
        if (fila > 0)
            m_anfitrion.PanelCamposLST().fijarCelda(
                fila, indice == 1 ? ColCampos::Requerido : ColCampos::Activo, si);
    }
    marcar();
    if (indice == 1 && sel.ZUVADMvSeleccion)
        m_pagina.fijarColorTitulo(sel.ZUVADMvSeleccionIndice,
                                  si ? ui::paleta::kGrisCarbon : ui::paleta::kGris);
}

// ---- leaving an input ----------------------------------------------------------

bool PanelCampoCFG::validarTexto(int indice, bool conPareja)
{
    if (indice < 1 || indice > 6 || indice == 2 || !m_txt[indice]->isEnabled())
        return true;
    auto *e = static_cast<QLineEdit *>(m_txt[indice]);
    auto rechazar = [&] {
        m_rechazado[indice] = true;
        colorBorde(m_txtMarco[indice], kBordeRechazo);
        return false;
    };
    m_rechazado[indice] = false;
    m_avisoRechazo.clear();
    if (indice == 1) {
        // The name the grid keeps. One the person writes is a new name; the
        // one the field came with (from a structure file) is the structure's.
        const QString nombre = e->text();
        switch (revisarNombreCampo(nombre, nombre == m_nombreMostrado ? OrigenNombre::Existente
                                                                      : OrigenNombre::Nuevo)) {
        case NombreCampo::Valido:
            break;
        case NombreCampo::Vacio:
            return rechazar();
        case NombreCampo::NoValido:
            rechazar();
            m_avisoRechazo = "Ese nombre no sirve: " + reglaNombre(20) + ". Por favor cambiarlo";
            return false;
        case NombreCampo::ColumnaFija:
        case NombreCampo::SelloFecha:
        case NombreCampo::Reservada:
            rechazar();
            m_avisoRechazo = "Esa palabra no sirve. Por favor cambiarla";
            return false;
        }
        // Two columns of one name could not make the structure's table.
        const ModeloCampos &campos = m_anfitrion.PanelCamposLST();
        const int propia = m_pagina.seleccion().ZUVADMvSeleccionFila;
        for (int f = 1; f <= campos.filas(); ++f) {
            if (f != propia &&
                campos.celda(f, ColCampos::Campo).toString().compare(nombre, Qt::CaseInsensitive) ==
                    0) {
                rechazar();
                m_avisoRechazo = "Ya existe un campo con ese nombre. Por favor cambiarlo";
                return false;
            }
        }
        return true;
    }
    double cm = 0;
    const bool aceptada = geometriaAceptada(e->text(), &cm);
    // A box past the page's edge says so, whatever the value's own limit; any
    // other measure the input does not take says why in the words of every
    // window with such boxes.
    if (conPareja && cm > 0 && !cajaEnPagina(indice)) {
        rechazar();
        m_avisoRechazo = mensajeFueraDePagina(textoControl(m_txt[2]), textoControl(m_txt[1]));
        return false;
    }
    if (!aceptada) {
        rechazar();
        m_avisoRechazo = core::motivoMedidaEscrita(
            kTitulosGeometria[indice - 3], e->text(),
            QString("de %1 a %2 cm")
                .arg(core::Format(kMinimoGeometria, "0.0"), core::Format(kMaximoGeometria, "0")));
        return false;
    }
    const QString escrito = core::Format(cm, "#0.0");
    if (escrito != e->text())
        e->setText(escrito);
    return true;
}

bool PanelCampoCFG::aceptarEscrito()
{
    const SeleccionDiseno &sel = m_pagina.seleccion();
    if (!sel.ZUVADMvSeleccion || sel.ZUVADMvSeleccionFila <= 0)
        return true;
    // The input being typed in, and any measure that shows another one than
    // the field has (a step of the arrows past the page's edge, an input the
    // question of the closing took the focus from). The others were judged on
    // leaving, or show what the field was loaded with.
    const ModeloCampos &campos = m_anfitrion.PanelCamposLST();
    const int columnas[7] = {
        0, 0, 0, ColCampos::MLateral, ColCampos::MSuperior, ColCampos::TAncho, ColCampos::TAlto};
    // The input typed in first (the window's focus, also while a question
    // is up over it): a pair refused is told in the box the user is in,
    // which keeps the focus.
    const QWidget *tecleada = window()->focusWidget();
    QVector<int> orden;
    for (int i = 1; i <= 6; ++i)
        m_txt[i] == tecleada ? orden.prepend(i) : orden.append(i);
    for (int i : std::as_const(orden)) {
        bool juzgar = m_txt[i] == tecleada;
        if (!juzgar && i >= 3) {
            bool ok = false;
            const double escrito = geometriaEscrita(textoControl(m_txt[i]), &ok);
            const double puesto = campos.celda(sel.ZUVADMvSeleccionFila, columnas[i]).toDouble();
            juzgar = !ok || std::abs(escrito - puesto) > 0.05;
        }
        if (!juzgar || validarTexto(i))
            continue;
        volverAlRechazo(i);
        return false;
    }
    return true;
}

void PanelCampoCFG::volverAlRechazo(int indice)
{
    ui::avisarYVolver(static_cast<QLineEdit *>(m_txt[indice]),
                      std::exchange(m_avisoRechazo, QString()), ui::IconoMensaje::Ninguno);
}

bool PanelCampoCFG::validarAlSalir(int indice)
{
    // The lateral margin and the width fit the page together: going from
    // one into the other is going on correcting them, and only the input's
    // own limits are judged; the pair is judged when the focus leaves it.
    const bool pareja = indice == 3 || indice == 5;
    const bool alCompanero = pareja && QApplication::focusWidget() == m_txt[8 - indice];
    return validarTexto(indice, !alCompanero);
}

bool PanelCampoCFG::cajaEnPagina(int indice) const
{
    return cajaEnPagina(indice, textoControl(m_txt[indice]));
}

bool PanelCampoCFG::cajaEnPagina(int indice, const QString &texto) const
{
    if (indice != 3 && indice != 5)
        return true;
    const QString lateral = indice == 3 ? texto : textoControl(m_txt[3]);
    const QString ancho = indice == 5 ? texto : textoControl(m_txt[5]);
    return cabeEnAnchoPagina(float(geometriaEscrita(lateral)), float(geometriaEscrita(ancho)));
}

bool PanelCampoCFG::tomaria(int indice, const QString &texto) const
{
    return geometriaAceptada(texto) && cajaEnPagina(indice, texto);
}

// ---- pick lists ------------------------------------------------------------------

void PanelCampoCFG::abrirLista(int indice)
{
    if (indice < 1 || indice > 2 || !m_lst[indice]->isEnabled())
        return;
    m_lista->clear();
    const QString tag = m_lst[indice]->property(ui::kTag).toString();
    if (!tag.isEmpty())
        for (const QString &pieza : tag.split(kSeparador))
            m_lista->addTopLevelItem(new QTreeWidgetItem(QStringList{pieza}));
    QWidget *g = m_lst[indice]->parentWidget();
    const QRect marco = ui::Twips::dePixeles(m_lstMarco[indice]->geometry());
    const int izquierda = marco.x() + ui::Twips::dePixeles(g->x());
    const int arriba = marco.y() + ui::Twips::dePixeles(g->y()) - (kListaAlto + 15);
    ui::Twips::colocar(m_listaFrm, izquierda, arriba, marco.width(), kListaAlto);
    ui::Twips::colocar(m_lista, 15, 15, marco.width() - 45, kListaAlto - 30);
    m_lista->setColumnWidth(0, ui::Twips::aPixeles(marco.width() - 400));
    m_listaIndice = indice;
    m_listaFrm->raise();
    m_listaFrm->show();
    // The field's own item is highlighted, so Enter keeps it; the first one
    // when the box holds none of them.
    QTreeWidgetItem *actual = m_lista->topLevelItemCount() > 0 ? m_lista->topLevelItem(0) : nullptr;
    const QString texto = m_lst[indice]->text();
    for (int i = 0; !texto.isEmpty() && i < m_lista->topLevelItemCount(); ++i)
        if (m_lista->topLevelItem(i)->text(0) == texto)
            actual = m_lista->topLevelItem(i);
    if (actual) {
        m_lista->setCurrentItem(actual);
        m_lista->scrollToItem(actual);
    }
    m_lista->setFocus();
}

void PanelCampoCFG::elegirDeLista()
{
    const int indice = m_listaIndice;
    QTreeWidgetItem *item = m_lista->currentItem();
    if (indice < 1 || indice > 2 || !item)
        return;
    const QString elegido = item->text(0);
    // The box takes the focus before the list hides: hiding the focused list
    // would hand the focus to the page's first field.
    m_lst[indice]->setFocus();
    ocultarLista();
    m_lst[indice]->setText(elegido);
}

bool PanelCampoCFG::listaAbierta() const
{
    return !m_listaFrm->isHidden();
}

void PanelCampoCFG::ocultarLista()
{
    if (m_listaFrm->isHidden())
        return;
    m_listaFrm->hide();
    if (m_listaIndice >= 1 && m_listaIndice <= 2)
        bordeLista(m_listaIndice, m_lst[m_listaIndice]->hasFocus());
}

// ---- events --------------------------------------------------------------------

bool PanelCampoCFG::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (objeto == m_info && tipo == QEvent::MouseButtonPress)
        Q_EMIT menuCerrar();
    for (int i = 1; i <= 2; ++i) {
        const bool imagenCheck = objeto == m_chk[i] && m_chk[i]->isEnabled();
        const bool tituloCheck =
            objeto == m_chkTitulo[i] &&
            ui::vbColor(m_chkTitulo[i]->palette().color(QPalette::WindowText)) != kTituloInactivo;
        if ((imagenCheck || tituloCheck) && tipo == QEvent::MouseButtonRelease) {
            alternarCheck(i);
            return true;
        }
    }
    if (objeto == m_lista) {
        if (tipo == QEvent::FocusIn) {
            colorBorde(m_listaFrm, kBordeFoco);
            bordeLista(m_listaIndice, true);
        } else if (tipo == QEvent::FocusOut) {
            colorBorde(m_listaFrm, kBordeNormal);
            m_listaFrm->hide();
            if (!m_lst[m_listaIndice]->hasFocus())
                bordeLista(m_listaIndice, false);
        } else if (tipo == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                elegirDeLista();
                return true;
            }
            if (tecla == Qt::Key_Escape) {
                m_lst[m_listaIndice]->setFocus();
                ocultarLista();
                return true;
            }
        }
        return QFrame::eventFilter(objeto, evento);
    }
    for (int i = 1; i <= 2; ++i) {
        if (objeto != m_lst[i])
            continue;
        QLineEdit *e = m_lst[i];
        if (tipo == QEvent::FocusIn) {
            Q_EMIT menuCerrar();
            bordeLista(i, true);
            if (i == 2)
                QTimer::singleShot(0, e, &QLineEdit::selectAll);
        } else if (tipo == QEvent::FocusOut) {
            if (m_listaFrm->isHidden())
                bordeLista(i, false);
        } else if (tipo == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_F4 || tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                abrirLista(i);
                return true;
            }
            if (i == 1 && (tecla == Qt::Key_Delete || tecla == Qt::Key_Backspace)) {
                e->clear();
                return true;
            }
        } else if (tipo == QEvent::MouseButtonRelease && i == 1 && e->text().isEmpty()) {
            abrirLista(i);
        } else if (tipo == QEvent::MouseButtonDblClick && i == 2) {
            abrirLista(i);
            return true;
        }
    }
    for (int i = 1; i <= 7; ++i) {
        if (objeto != m_txt[i])
            continue;
        if (tipo == QEvent::FocusIn) {
            Q_EMIT menuCerrar();
            // The lateral margin and the width are corrected together: from
            // either input the other's arrows find the focus in place, step
            // their measure and judge nothing; the pair is judged when the
            // focus leaves it.
            if (i == 3 || i == 5)
                for (ui::BotonPlano *b : {m_arriba[i], m_abajo[i], m_arriba[8 - i], m_abajo[8 - i]})
                    b->setFocusProxy(m_txt[i]);
            if (i <= 6) {
                if (!m_rechazado[i])
                    colorBorde(m_txtMarco[i], kBordeFoco);
                QTimer::singleShot(0, m_txt[i],
                                   [e = static_cast<QLineEdit *>(m_txt[i])] { e->selectAll(); });
            }
        } else if (tipo == QEvent::FocusOut) {
            if (ui::juzgarAlSalir(m_txt[i], evento, [this, i] { return validarAlSalir(i); }) ==
                ui::Salida::Rechazada)
                ui::volverConMotivo(static_cast<QLineEdit *>(m_txt[i]),
                                    std::exchange(m_avisoRechazo, QString()),
                                    ui::IconoMensaje::Ninguno);
            // A value accepted now, after a refusal, gets the normal border back.
            if (!m_rechazado[i])
                colorBorde(m_txtMarco[i], kBordeNormal);
        } else if (tipo == QEvent::KeyPress && (i == 1 || (i >= 3 && i <= 6))) {
            const QString t = static_cast<QKeyEvent *>(evento)->text();
            if (!caracterSimple(t, i == 1 ? letraODigito : digitoOMarca))
                return true;
        } else if (tipo == QEvent::KeyRelease && i == 1) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            auto *e = static_cast<QLineEdit *>(m_txt[1]);
            if (tecla != Qt::Key_Left && tecla != Qt::Key_Right) {
                const QString nuevo = nombreCampoEscrito(e->text());
                if (nuevo != e->text())
                    e->setText(nuevo);
                e->setCursorPosition(nuevo.size());
            }
        }
    }
    return QFrame::eventFilter(objeto, evento);
}

} // namespace structures
