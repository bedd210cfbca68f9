#include "core/ZUVwIniciarSesion.h"

#include "core/DatosTrabajo.h"
#include "core/ErrorRegistro.h"
#include "core/InicioSesion.h"
#include "core/Lanzador.h"
#include "core/Recordatorio.h"
#include "core/Restricciones.h"
#include "core/Servicios.h"
#include "core/ZUVwContrasena.h"
#include "data/Bd.h"
#include "data/Carpetas.h"
#include "data/Conexiones.h"
#include "data/Sesion.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QWindow>

namespace
{

const char *const kVentana = "ZUVwIniciarSesion";
const char *const kPrograma = "Clinara";
const char *const kDisculpa =
    "Lo lamento, solo nos queda salir :( ... pero llama a los de Quorvanta; ellos sáben que "
    "hacer :D";

// Colours of the window (VB numbers: R + 256*G + 65536*B).
constexpr int kBlanco = 16777215;
constexpr int kVerde = 6403197;
constexpr int kRojo = 5987062;
constexpr int kRojoEncima = 217;
constexpr int kGrisBoton = 15790320;
constexpr int kTextoOscuro = 3487029;
constexpr int kBorde = 14737632;
constexpr int kBordeFoco = 12431016;
constexpr int kBordeFalta = 5987062;
constexpr int kCuentaActiva = 3813420;
constexpr int kCuentaInactiva = 12632256;
constexpr int kAzul = 13402112;
constexpr int kRojoError = 5066944;

// Role of a list cell that keeps its text colour as a VB number.
constexpr int kRolColor = Qt::UserRole + 1;

void colocar(QWidget *w, int izquierda, int arriba, int ancho = -1, int alto = -1)
{
    if (ancho < 0) {
        w->adjustSize();
        ui::Twips::mover(w, izquierda, arriba);
        return;
    }
    ui::Twips::colocar(w, izquierda, arriba, ancho, alto);
}

using ui::fuente;

QLabel *etiqueta(QWidget *padre, const char *nombre, const QString &texto, int color,
                 const QFont &f)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setFont(f);
    l->setStyleSheet(QString("color: %1; background: transparent;").arg(ui::vbColor(color).name()));
    return l;
}

// A rectangle outline whose colour tests and the focus rules can read back.
QFrame *borde(QWidget *padre, const char *nombre, bool relleno)
{
    auto *f = new QFrame(padre);
    f->setObjectName(nombre);
    f->setProperty("relleno", relleno);
    return f;
}

void pintarBorde(QFrame *f, int color)
{
    f->setProperty("colorBorde", color);
    // No selector: these frames have no children, and their names carry 'ñ'.
    f->setStyleSheet(QString("border: 1px solid %1; background: %2;")
                         .arg(ui::vbColor(color).name(),
                              f->property("relleno").toBool() ? "white" : "transparent"));
}

// The window's flat buttons: one back colour and its hover colour, one text colour.
ui::BotonPlano *botonPlano(QWidget *padre, const QString &nombre, const QString &texto, int fondo,
                           int encima, int colorTexto = kBlanco,
                           const QFont &f = fuente("Open Sans", 11.25))
{
    auto *b = new ui::BotonPlano(texto, padre);
    b->setObjectName(nombre);
    b->setFont(f);
    const QColor letra = ui::vbColor(colorTexto);
    b->setColores(ui::vbColor(fondo), ui::vbColor(encima), letra, letra);
    return b;
}

// Pictures of the window's own image list (32 x 32).
QPixmap imagen32(const char *clave)
{
    return ui::Iconos::dibujar(QString::fromLatin1(clave), QSize(32, 32));
}

QPlainTextEdit *textoFijo(QWidget *padre, const char *nombre, const QString &texto, int color,
                          const QFont &f)
{
    auto *t = new QPlainTextEdit(padre);
    t->setObjectName(nombre);
    t->setReadOnly(true);
    t->setFrameShape(QFrame::NoFrame);
    t->setFont(f);
    t->setPlainText(texto);
    // Text flush with the captions above it.
    t->document()->setDocumentMargin(0);
    t->setStyleSheet(
        QString("QPlainTextEdit { color: %1; background: white; }").arg(ui::vbColor(color).name()));
    // The explanations carry their own line breaks.
    t->setLineWrapMode(QPlainTextEdit::NoWrap);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return t;
}

QFrame *panel(QWidget *padre, const char *nombre)
{
    auto *f = new QFrame(padre);
    f->setObjectName(nombre);
    f->setAutoFillBackground(true);
    QPalette paleta = f->palette();
    paleta.setColor(QPalette::Window, Qt::white);
    f->setPalette(paleta);
    colocar(f, 7740, 300, 5265, 5955);
    f->hide();
    return f;
}

} // namespace

ZUVwIniciarSesion::ZUVwIniciarSesion(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(kVentana);
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle("Inicio de sesión");
    setFont(fuente("Open Sans Light", 9.75));
    setFixedSize(ui::Twips::aPixeles(13620), ui::Twips::aPixeles(6555));

    construir();

    // Key preview: every key pressed anywhere on the window reaches it first.
    installEventFilter(this);
    const auto hijos = findChildren<QWidget *>();
    for (QWidget *w : hijos)
        w->installEventFilter(this);
}

void ZUVwIniciarSesion::construir()
{
    const int blanco = kBlanco;
    m_titulo = etiqueta(this, "Label1", "INICIO DE SESIÓN", blanco, fuente("Open Sans", 14.25));
    m_titulo->setAlignment(Qt::AlignCenter);
    m_titulo->setWordWrap(true);
    colocar(m_titulo, 1950, 750, 3885, 390);

    auto *programa = etiqueta(this, "Label4", kPrograma, blanco, fuente("Open Sans Light", 24));
    programa->setAlignment(Qt::AlignCenter);
    colocar(programa, 1875, 2790, 4035, 645);
    auto *marca =
        etiqueta(this, "Label5", "Quorvanta ZUV®", blanco, fuente("Open Sans Light", 14.25, true));
    marca->setAlignment(Qt::AlignCenter);
    colocar(marca, 2685, 3495, 2415, 405);
    auto *palabra =
        etiqueta(this, "Label2", "quorvanta", blanco, fuente("Arial Black", 21.75, true));
    palabra->setAlignment(Qt::AlignCenter);
    colocar(palabra, 2700, 5310, 2385, 615);
    auto *derechos =
        etiqueta(this, "Label7",
                 QString("© %1 Quorvanta. Derechos reservados.").arg(QDate::currentDate().year()),
                 blanco, fuente("Open Sans Light", 11.25));
    derechos->setAlignment(Qt::AlignCenter);
    colocar(derechos, 1545, 5955, 4695, 300);

    m_estado =
        etiqueta(this, "Label6", "Inicializando app...", blanco, fuente("Open Sans Light", 12));
    m_estado->setAlignment(Qt::AlignCenter);
    m_estado->setWordWrap(true);
    colocar(m_estado, 7740, 3210, 4365, 3000);

    construirCuentas();
    construirConexionError();
    construirRespaldo();
}

QPushButton *ZUVwIniciarSesion::botonSalir(QWidget *padre, int indice)
{
    auto *b = botonPlano(padre, QString("BotonSalirAplicacion(%1)").arg(indice), "Salir", kRojo,
                         kRojoEncima);
    colocar(b, 480, 5070, 900, 600);
    connect(b, &QPushButton::clicked, this, &QWidget::close);
    return b;
}

void ZUVwIniciarSesion::construirCuentas()
{
    m_cuentas = panel(this, "mContraseña_Frame");

    m_bordeLista = borde(m_cuentas, "mContraseña_Shape1", false);
    colocar(m_bordeLista, 480, 420, 4335, 2595);
    pintarBorde(m_bordeLista, kBorde);

    auto *marco = new QFrame(m_cuentas);
    marco->setObjectName("mContraseña_LSTFRM");
    ui::Iconos::manoEn(marco);
    colocar(marco, 510, 450, 4275, 2535);

    m_lista = new QTableWidget(0, 1, marco);
    m_lista->setObjectName("mContraseña_Listview1");
    m_lista->setGeometry(0, 0, ui::Twips::aPixeles(4275), ui::Twips::aPixeles(2535));
    m_lista->setFont(fuente("Open Sans Light", 11.25));
    m_lista->horizontalHeader()->hide();
    m_lista->verticalHeader()->hide();
    m_lista->horizontalHeader()->setStretchLastSection(true);
    m_lista->verticalHeader()->setDefaultSectionSize(37);
    m_lista->setIconSize(QSize(32, 32));
    m_lista->setHorizontalHeaderItem(0, new QTableWidgetItem("Usuario"));
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setFrameShape(QFrame::NoFrame);
    m_lista->setShowGrid(false);
    m_lista->setFocusPolicy(Qt::StrongFocus);
    m_lista->setStyleSheet(
        QString("QTableWidget { background: %1; color: %2; border: none; outline: 0;"
                " border-bottom: 1px solid %3; }"
                "QTableWidget::item { border-bottom: 1px solid %3; }"
                "QTableWidget::item:selected { background: %3; color: %4; }")
            .arg(ui::vbColor(kBlanco).name(), ui::vbColor(kTextoOscuro).name(),
                 ui::vbColor(kGrisBoton).name(), ui::vbColor(kAzul).name()));

    m_bordeClave = borde(m_cuentas, "mContraseña_Shape2", true);
    colocar(m_bordeClave, 480, 3120, 4335, 555);
    pintarBorde(m_bordeClave, kBorde);

    m_indicador = new QLabel(m_cuentas);
    m_indicador->setObjectName("mContraseña_Image1");
    m_indicador->setToolTip("Activado ingreso de Administrador");
    m_indicador->setAlignment(Qt::AlignCenter);
    colocar(m_indicador, 570, 3165, 480, 480);
    m_indicador->hide();

    m_clave = new QLineEdit(m_cuentas);
    m_clave->setObjectName("mContraseña_Text1");
    m_clave->setEchoMode(QLineEdit::Password);
    m_clave->setAlignment(Qt::AlignCenter);
    m_clave->setFrame(false);
    m_clave->setFont(fuente("Open Sans", 12));
    m_clave->setStyleSheet(QString("QLineEdit { background: white; color: %1; border: none; }")
                               .arg(ui::vbColor(kAzul).name()));
    colocar(m_clave, 1230, 3240, 2835, 345);
    connect(m_clave, &QLineEdit::returnPressed, this, &ZUVwIniciarSesion::botonIniciarSesion);

    m_recordarNombre = new QCheckBox("Recordar nombre de &usuario", m_cuentas);
    m_recordarNombre->setObjectName("mContraseña_Check1");
    ui::Iconos::manoEn(m_recordarNombre);
    colocar(m_recordarNombre, 480, 3840, 4335, 270);
    m_recordarClave = new QCheckBox("Recordar &contraseña e iniciar inmediatamente", m_cuentas);
    m_recordarClave->setObjectName("mContraseña_Check2");
    ui::Iconos::manoEn(m_recordarClave);
    colocar(m_recordarClave, 480, 4200, 4335, 270);
    // Remembering the password implies remembering the name; `clicked` is not
    // sent by setChecked, so neither change fires a further one.
    connect(m_recordarNombre, &QCheckBox::clicked, this, [this](bool marcado) {
        if (!marcado)
            m_recordarClave->setChecked(false);
    });
    connect(m_recordarClave, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado)
            m_recordarNombre->setChecked(true);
    });

    m_frase = etiqueta(m_cuentas, "mContraseña_Label1", "Frase para recuperar contraseña...", kAzul,
                       font());
    ui::Iconos::manoEn(m_frase);
    colocar(m_frase, 480, 4560);

    botonSalir(m_cuentas, 0);
    auto *entrar = botonPlano(m_cuentas, "mContraseña_Command1", "Iniciar sesión", kVerde, kVerde);
    colocar(entrar, 1470, 5070, 3330, 600);
    connect(entrar, &QPushButton::clicked, this, &ZUVwIniciarSesion::botonIniciarSesion);
}

void ZUVwIniciarSesion::construirConexionError()
{
    m_conexionError = panel(this, "mConectarEr_Frame");
    m_conexionError->setFont(fuente("Open Sans", 9.75));

    colocar(etiqueta(m_conexionError, "mConectarEr_Label1", "¡Upss, algo sucede con la conexión!",
                     kRojoError, fuente("Open Sans", 11.25)),
            480, 420);
    const QString explicacion = QStringList{"Al parecer no puedo conectarme a la base de",
                                            "datos en el PC principal. Sin esto no puedo",
                                            "continuar.",
                                            "",
                                            "Seguramente el problema esté en la red de",
                                            "datos. Por favor verifique que la configuración",
                                            "local, la red de datos, el PC principal, el recurso",
                                            "compartido y la base de datos se encuentren",
                                            "disponibles y habilitados."}
                                    .join('\n');
    colocar(textoFijo(m_conexionError, "mConectarEr_Text1", explicacion, kTextoOscuro,
                      fuente("Open Sans", 9.75)),
            480, 810, 4335, 2715);
    colocar(etiqueta(m_conexionError, "mConectarEr_Label2", "Mensaje de error", kRojoError,
                     fuente("Open Sans", 11.25)),
            480, 3480);

    m_bordeError = borde(m_conexionError, "mConectarEr_Shape1", false);
    colocar(m_bordeError, 480, 3840, 4335, 945);
    pintarBorde(m_bordeError, kBorde);
    m_errorDetalle = textoFijo(m_conexionError, "mConectarEr_Text2", QString(), kRojoError,
                               fuente("Open Sans Light", 8.25));
    m_errorDetalle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_errorDetalle->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    colocar(m_errorDetalle, 510, 3870, 4275, 885);

    botonSalir(m_conexionError, 1);
    auto *respaldo = botonPlano(m_conexionError, "mConectarEr_BotonAccesoR",
                                "Continuar con un respaldo", kVerde, kVerde);
    colocar(respaldo, 1470, 5070, 3330, 600);
    connect(respaldo, &QPushButton::clicked, this, [this]() {
        proEstado(QString());
        m_conexionError->hide();
        proAccesoRespaldoMostrar();
    });
}

void ZUVwIniciarSesion::construirRespaldo()
{
    m_respaldo = panel(this, "mAccesoR_Frame");

    colocar(etiqueta(m_respaldo, "mAccesoR_Titulo", "Inicie sesión con un respaldo de seguridad",
                     kVerde, fuente("Open Sans", 11.25)),
            480, 420); // sized to the text: the designed width cuts it in Open Sans
    const QString explicacion = QStringList{"Si tiene un respaldo de seguridad que haya ",
                                            "realizado, búsquelo e inicie sesión con él.",
                                            "",
                                            "Con él podrá acceder e  imprimir la información.",
                                            "",
                                            "¿No sabe porqué llegó acá? 2 motivos:",
                                            "1. La conexión no se realizó satisfactoriamente",
                                            "2. Decidió iniciar sesión con un respaldo"}
                                    .join('\n');
    colocar(textoFijo(m_respaldo, "mAccesoR_Desc", explicacion, kTextoOscuro, font()), 480, 780,
            4335, 2775);
    auto *titulo2 = etiqueta(m_respaldo, "mAccesoR_Titulo2", "&Seleccione un respaldo de seguridad",
                             kVerde, fuente("Open Sans", 11.25));
    colocar(titulo2, 480, 3870);

    m_bordeArchivo = borde(m_respaldo, "mAccesoR_Shape1", false);
    colocar(m_bordeArchivo, 480, 4200, 4335, 555);
    pintarBorde(m_bordeArchivo, kBorde);

    m_archivo = new QLineEdit(m_respaldo);
    m_archivo->setObjectName("mAccesoR_Desc2");
    m_archivo->setReadOnly(true);
    m_archivo->setFrame(false);
    m_archivo->setStyleSheet(QString("QLineEdit { background: white; color: %1; border: none; }")
                                 .arg(ui::vbColor(kVerde).name()));
    colocar(m_archivo, 600, 4350, 3105, 300);
    titulo2->setBuddy(m_archivo);

    auto *abrir = botonPlano(m_respaldo, "mAccesoR_BotonAbrir", "...", kGrisBoton, kGrisBoton,
                             kTextoOscuro, fuente("Open Sans Light", 11.25));
    abrir->setToolTip("Buscar respaldo");
    colocar(abrir, 3810, 4230, 525, 495);
    connect(abrir, &QPushButton::clicked, this, &ZUVwIniciarSesion::botonRespaldoAbrir);
    auto *quitar = botonPlano(m_respaldo, "mAccesoR_BotonQuitar", QString(), kGrisBoton, kGrisBoton,
                              kTextoOscuro);
    quitar->setImagen(ui::Iconos::imagen("ico16x16", "icoErase"));
    quitar->setToolTip("Borrar casilla");
    colocar(quitar, 4335, 4230, 450, 495);
    connect(quitar, &QPushButton::clicked, this, &ZUVwIniciarSesion::botonRespaldoQuitar);

    botonSalir(m_respaldo, 2);
    auto *continuar = botonPlano(m_respaldo, "mAccesoR_BotonContinuar",
                                 "Continuar con inicio de sesión", kVerde, kVerde);
    colocar(continuar, 1470, 5070, 3330, 600);
    connect(continuar, &QPushButton::clicked, this, &ZUVwIniciarSesion::botonRespaldoContinuar);
}

QString ZUVwIniciarSesion::estado() const
{
    return m_estado->text();
}

void ZUVwIniciarSesion::proEstado(const QString &texto)
{
    // Painted at once: the next step blocks the thread until it ends.
    m_estado->setText(texto);
    m_estado->repaint();
    Q_EMIT estadoCambiado(texto);
}

void ZUVwIniciarSesion::mostrarPanel(QFrame *panel)
{
    for (QFrame *p : {m_cuentas, m_conexionError, m_respaldo})
        p->setVisible(p == panel);
}

void ZUVwIniciarSesion::mensaje(ui::IconoMensaje icono, const QString &texto)
{
    ui::Mensajes::informar(this, texto, icono);
}

void ZUVwIniciarSesion::fallar(const QString &primeraFrase)
{
    m_fallido = true;
    mostrarPanel(nullptr);
    proEstado(primeraFrase + "\n" + kDisculpa + "\n\n[Presione ESC para salir]");
}

void ZUVwIniciarSesion::marcar(QFrame *f, int color)
{
    pintarBorde(f, color);
}

// ---------------------------------------------------------------- start-up road

void ZUVwIniciarSesion::iniciar(const QString &lineaComando)
{
    if (QScreen *pantalla = screen())
        move(pantalla->availableGeometry().center() - rect().center());
    show();

    data::Sesion &s = data::sesion();
    s.ZUVGLvConexionDatos = data::Conexiones::cadenaDatos();
    s.ZUVGLvConexionReferencia = data::Conexiones::cadenaReferencia();
    proEstado("Cargando inicio de sesión...");
    core::proVentanaIcono(this, "IconoAPL", true);
    setWindowTitle(kPrograma);

    const QString cabeza = lineaComando.left(5);
    if (cabeza == "LC_T1" || cabeza == "LC_T3") {
        proAccesoRespaldoMostrar();
        return;
    }
    if (!funConexionProbar(s.ZUVGLvConexionDatos))
        return;
    if (cabeza == "LC_T5") {
        const QStringList partes = lineaComando.split(QChar(0x00B6));
        // The names are used exactly as the diary split them.
        m_pacienteSolicitado = partes.value(2);
        proIngresoLineaComando(partes.value(1));
        return;
    }
    funProcesoIngresar();
}

bool ZUVwIniciarSesion::funConexionProbar(const QString &cadena)
{
    proEstado("Estableciendo conexion de datos...");
    data::ErrorBd error;
    bool ok;
    {
        // One connection, opened and closed. An SQLite file that is not a
        // database still opens, so its catalogue is read once.
        data::Conexion c(cadena);
        ok = c.abierta();
        error = c.error();
        if (ok && c.esSqlite()) {
            const data::ResultadoBd r = c.consultar("SELECT COUNT(*) FROM sqlite_master");
            ok = r.ok;
            error = r.error;
        }
    }
    if (ok) {
        ZUVLCvConexionRespaldo = data::Conexiones::esRespaldo(cadena);
        return true;
    }
    proEstado(
        QString("¡Oh oh! la conexión parece no estar funcinando bien, no puedo continuar.\n") +
        kDisculpa + "\n\n[Presione ESC para salir]");
    m_errorDetalle->setPlainText(error.descripcion + "\n\nNúmero : " +
                                 QString::number(error.numero) + "\nFuente  : " + error.fuente);
    mostrarPanel(m_conexionError);
    return false;
}

// ---------------------------------------------------------------- remembered sign-in

bool ZUVwIniciarSesion::funProcesoIngresar()
{
    core::InicioRecordado recordado;
    if (core::Recordatorio::existeInicio()) {
        proEstado("Obteniendo información de inicio de sesión...");
        recordado = core::Recordatorio::leerInicio();
    }
    if (!recordado.contrasena.isEmpty()) {
        proEstado("Iniciando sesión de " + recordado.nombre + "...");
        if (funIniciarSesion(true, recordado.nombre, recordado.contrasena, true)) {
            close();
            return true;
        }
        if (!m_fallido && isVisible())
            proIngresoMostrarCuentas();
        return true;
    }
    proIngresoMostrarCuentas();
    if (!recordado.nombre.isEmpty())
        seleccionarCuenta(recordado.nombre, true);
    return true;
}

// "LC_T5": the account signs in at once only with this OS user's remembered
// sign-in for that same account; otherwise the account list opens with it
// selected. The named patient opens after the sign-in either way.
void ZUVwIniciarSesion::proIngresoLineaComando(const QString &cuenta)
{
    core::InicioRecordado recordado;
    if (!cuenta.isEmpty() && core::Recordatorio::existeInicio()) {
        proEstado("Obteniendo información de inicio de sesión...");
        recordado = core::Recordatorio::leerInicio();
    }
    if (recordado.nombre == cuenta && !recordado.contrasena.isEmpty()) {
        proEstado("Iniciando sesión de " + cuenta + "...");
        if (funIniciarSesion(true, cuenta, recordado.contrasena, true)) {
            close();
            return;
        }
        if (m_fallido || !isVisible())
            return;
    }
    proIngresoMostrarCuentas();
    seleccionarCuenta(cuenta, false);
}

void ZUVwIniciarSesion::seleccionarCuenta(const QString &nombre, bool recordada)
{
    if (nombre.isEmpty() || !m_cuentas->isVisible())
        return;
    for (int fila = 0; fila < m_lista->rowCount(); ++fila) {
        const QTableWidgetItem *celda = m_lista->item(fila, 0);
        if (celda && celda->text() == nombre) {
            m_lista->selectRow(fila);
            m_clave->setFocus();
            if (recordada)
                m_recordarNombre->setChecked(true);
            return;
        }
    }
}

// ---------------------------------------------------------------- account list

void ZUVwIniciarSesion::proIngresoMostrarCuentas()
{
    proEstado("Cargando cuentas de acceso...");
    const core::InicioSesion::ListaCuentas lista =
        core::InicioSesion::listarCuentas(data::sesion().ZUVGLvConexionDatos);
    if (!lista.ok) {
        fallar("¡Oh oh! algo al cargar las cuentas no está funcinando bien, no puedo continuar.");
        core::proErrorRegistrar(lista.error.numero, lista.error.descripcion, lista.error.fuente,
                                kVentana, "proIngresoMostrarCuentas",
                                data::sesion().ZUVGLvUsuarioNombre, lista.sql, this, true);
        return;
    }
    m_lista->clearContents();
    m_lista->setRowCount(0);
    m_indicador->setProperty("tag", lista.administradorExiste ? "CtaADMINexistente" : "");
    if (lista.cuentas.isEmpty() && !lista.administradorExiste) {
        m_lista->setRowCount(1);
        m_lista->setItem(0, 0, new QTableWidgetItem("Sin usuarios para iniciar sesión"));
    }
    for (const core::InicioSesion::Cuenta &cuenta : lista.cuentas) {
        const int fila = m_lista->rowCount();
        m_lista->setRowCount(fila + 1);
        auto *celda = new QTableWidgetItem(cuenta.nombre);
        const int color = cuenta.activo ? kCuentaActiva : kCuentaInactiva;
        celda->setForeground(ui::vbColor(color));
        celda->setData(kRolColor, color);
        celda->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        celda->setIcon(QIcon(imagen32("icoCuenta")));
        m_lista->setItem(fila, 0, celda);
    }
    m_lista->clearSelection();
    m_lista->setCurrentItem(nullptr);
    mostrarPanel(m_cuentas);
}

void ZUVwIniciarSesion::botonIniciarSesion()
{
    if (m_lista->rowCount() == 0 && ZUVLCvIngresoModo != core::InicioSesion::Administrador)
        return;
    QString nombre;
    bool activo = false;
    const QList<QTableWidgetItem *> elegidas = m_lista->selectedItems();
    if (!elegidas.isEmpty()) {
        nombre = elegidas.constFirst()->text();
        activo = elegidas.constFirst()->data(kRolColor).toInt() == kCuentaActiva;
    }
    if (funIniciarSesion(false, nombre, m_clave->text().trimmed(), activo))
        close();
}

// ---------------------------------------------------------------- sign-in check

bool ZUVwIniciarSesion::funIniciarSesion(bool automatico, const QString &nombre,
                                         const QString &contrasena, bool activo)
{
    // The row's state as listed is only a hint: the check reads the stored one.
    Q_UNUSED(activo);
    using core::InicioSesion::Estado;
    if (!automatico) {
        bool falta = false;
        if (nombre.isEmpty() && ZUVLCvIngresoModo != core::InicioSesion::Administrador) {
            marcar(m_bordeLista, kBordeFalta);
            falta = true;
        }
        if (contrasena.isEmpty()) {
            marcar(m_bordeClave, kBordeFalta);
            falta = true;
        }
        if (falta)
            return false;
    }

    const core::InicioSesion::Comprobacion c = core::InicioSesion::comprobar(
        data::sesion().ZUVGLvConexionDatos, ZUVLCvIngresoModo, automatico, nombre, contrasena);
    bool primeraContrasena = false;
    switch (c.estado) {
    case Estado::Error:
        fallaCarga(c.error.numero, c.error.descripcion, c.error.fuente, QString());
        return false;
    case Estado::SinCuenta:
        return false;
    case Estado::SinAcceso:
        mensaje(ui::IconoMensaje::Critico,
                "El usuario '" + nombre +
                    "' ha establecido el inicio de sesión de manera automática. Sin embargo no "
                    "tiene autorización para acceder a esta aplicación.\n\nPara continuar, el "
                    "inicio de sesión se restaurará en esta ocasión");
        return false;
    case Estado::Diferente:
        ++ZUVLCvIngresoIntentos;
        mensaje(ui::IconoMensaje::Exclamacion,
                QString("La información suministrada no es correcta. El procedimiento de "
                        "autenticación ha fallado. (Intento No. %1 de 3)")
                    .arg(ZUVLCvIngresoIntentos));
        if (ZUVLCvIngresoIntentos >= 3)
            close();
        else
            m_clave->selectAll();
        return false;
    case Estado::FijarContrasena: {
        core::ZUVwContrasena dialogo(this, c.nombre, true);
        if (ui::plataforma().ejecutar(dialogo) != QDialog::Accepted)
            return false;
        primeraContrasena = true;
        break;
    }
    case Estado::Correcta:
        break;
    }

    m_cuentas->hide();
    if (!automatico && ZUVLCvIngresoModo == core::InicioSesion::Normal) {
        if (!m_recordarNombre->isChecked() && !m_recordarClave->isChecked()) {
            core::Recordatorio::borrarInicio();
        } else {
            const QString paso = "Guardando información de inicio de sesión...";
            proEstado(paso);
            // The name typed as a first password is not worth remembering.
            const bool conClave = m_recordarClave->isChecked() && !primeraContrasena;
            const data::Texto::Resultado r = core::Recordatorio::guardarInicio(
                m_recordarNombre->isChecked() ? nombre : QString(),
                conClave ? contrasena : QString());
            if (!r.ok) {
                fallaCarga(9001, r.error, "Clinara", paso);
                return false;
            }
        }
    }
    return caminoCarga(ZUVLCvIngresoModo == core::InicioSesion::Administrador
                           ? QString(core::InicioSesion::kAdministrador)
                           : c.nombre);
}

// ---------------------------------------------------------------- loading road

bool ZUVwIniciarSesion::caminoCarga(const QString &cuenta)
{
    core::InicioVentanaPrincipal &inicio = core::inicioVentanaPrincipal();
    QString paso = "Cargando APP...";
    proEstado(paso);
    QWidget *principal = inicio.crearVentanaPrincipal();
    auto falla = [&](const QString &descripcion) {
        if (principal)
            principal->deleteLater();
        fallaCarga(9001, descripcion, "Clinara", paso);
        return false;
    };
    if (!principal)
        return falla("No se pudo cargar la ventana principal.");

    paso = "Cargando datos...";
    proEstado(paso);
    if (!core::funBD_Datos(cuenta, this))
        return falla("No se pudieron cargar los datos de trabajo de la cuenta.");

    if (ZUVLCvConexionRespaldo) {
        paso = "Estableciendo restricciones de acceso...";
        proEstado(paso);
        core::proIniciar_Restricciones(true);
    }

    paso = "Cargando interface...";
    proEstado(paso);
    if (!inicio.proIniciar_Interfaz(principal))
        return falla("No se pudo preparar la interfaz de la ventana principal.");

    proEstado(QString("Ahora sí, bienvenido a ") + kPrograma + " :D");
    principal->show();
    inicio.ventanaPrincipalMostrada(principal, m_pacienteSolicitado);
    m_pacienteSolicitado.clear();
    return true;
}

void ZUVwIniciarSesion::fallaCarga(int numero, const QString &descripcion, const QString &fuente,
                                   const QString &paso)
{
    fallar("¡Oh oh! algo al iniciar sesión no está funcinando bien, no puedo continuar.");
    core::proErrorRegistrar(numero, descripcion, fuente, kVentana, "funIniciarSesion",
                            data::sesion().ZUVGLvUsuarioNombre, paso, this, true);
}

// ---------------------------------------------------------------- password hint

void ZUVwIniciarSesion::proMostrarInfo_Contrasena(const QString &nombre)
{
    if (nombre.isEmpty()) {
        mensaje(ui::IconoMensaje::Informacion,
                "Hace falta seleccionar la información de 'Usuario'. Por favor selecciónela");
        m_lista->setFocus();
        return;
    }
    const core::InicioSesion::Frase f =
        core::InicioSesion::leerFrase(data::sesion().ZUVGLvConexionDatos, nombre);
    if (!f.ok || !f.encontrada) {
        const data::ErrorBd e =
            f.ok ? data::ErrorBd{9000, "No se encontró la cuenta.", "Clinara", QString()} : f.error;
        core::proErrorRegistrar(e.numero, e.descripcion, e.fuente, kVentana,
                                "proMostrarInfo_Contraseña", data::sesion().ZUVGLvUsuarioNombre,
                                f.sql, this, true);
        return;
    }
    m_frase->setText(f.texto);
    m_frase->adjustSize();
}

// ---------------------------------------------------------------- backup copy

void ZUVwIniciarSesion::proAccesoRespaldoMostrar()
{
    m_titulo->setText("INICIO DE SESIÓN\nRESPALDO DE SEGURIDAD");
    m_titulo->adjustSize();
    m_titulo->setFixedWidth(ui::Twips::aPixeles(3885));
    proEstado("Obteniendo información para acceder a respaldo de seguridad...");
    if (QFileInfo::exists(core::Recordatorio::rutaRespaldo()))
        ponerArchivoRespaldo(core::Recordatorio::leerRespaldo());
    proEstado(QString());
    mostrarPanel(m_respaldo);
}

void ZUVwIniciarSesion::ponerArchivoRespaldo(const QString &ruta)
{
    m_archivo->setText(ruta.isEmpty() ? QString() : QFileInfo(ruta).fileName());
    m_archivo->setProperty("tag", ruta);
    m_archivo->setToolTip(ruta);
}

void ZUVwIniciarSesion::botonRespaldoAbrir()
{
    const QString ruta = ui::plataforma().elegirArchivo(
        this, "Abrir respaldo de seguridad", QString(), "Respaldo de seguridad ZUV (*.zuvdb)");
    if (!ruta.isEmpty())
        ponerArchivoRespaldo(ruta);
}

void ZUVwIniciarSesion::botonRespaldoQuitar()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pintarBorde(m_bordeArchivo, kBorde);
    if (core::Recordatorio::borrarRespaldo())
        ponerArchivoRespaldo(QString());
    QApplication::restoreOverrideCursor();
}

void ZUVwIniciarSesion::botonRespaldoContinuar()
{
    const QString ruta = m_archivo->property("tag").toString();
    if (ruta.isEmpty()) {
        mensaje(ui::IconoMensaje::Informacion,
                "Hace falta la información del respaldo de seguridad");
        return;
    }
    if (!QFileInfo(ruta).isFile()) {
        mensaje(ui::IconoMensaje::Informacion,
                "El nombre o la ubicación del respaldo de seguridad no es correcto");
        return;
    }
    proEstado(QString());
    m_respaldo->hide();

    const QString absoluta = QFileInfo(ruta).absoluteFilePath();
    data::Sesion &s = data::sesion();
    s.ZUVGLvConexionDatos = data::Conexiones::cadenaRespaldo(absoluta);
    s.ZUVGLvCarpetaDatos =
        data::Carpetas::conSeparador(QFileInfo(absoluta).absolutePath()) + "Respaldo ZUV/";
    if (!funConexionProbar(s.ZUVGLvConexionDatos))
        return;
    proEstado("Guardando información de acceso a respaldo de seguridad...");
    core::Recordatorio::guardarRespaldo(absoluta);
    funProcesoIngresar();
}

// ---------------------------------------------------------------- keys and dragging

bool ZUVwIniciarSesion::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress:
        if (teclaPrevia(static_cast<QKeyEvent *>(evento)))
            return true;
        break;
    case QEvent::MouseButtonPress:
        if (objeto == m_frase) {
            const QList<QTableWidgetItem *> elegidas = m_lista->selectedItems();
            if (!elegidas.isEmpty())
                proMostrarInfo_Contrasena(elegidas.constFirst()->text());
        }
        break;
    case QEvent::MouseButtonRelease:
        if (objeto == m_frase) {
            m_frase->setText("Frase para recuperar contraseña...");
            m_frase->adjustSize();
        }
        break;
    case QEvent::FocusIn:
        if (objeto == m_clave)
            QMetaObject::invokeMethod(m_clave, &QLineEdit::selectAll, Qt::QueuedConnection);
        else if (objeto == m_errorDetalle)
            pintarBorde(m_bordeError, kBordeFoco);
        else if (objeto == m_archivo)
            pintarBorde(m_bordeArchivo, kBordeFoco);
        break;
    case QEvent::FocusOut:
        if (objeto == m_errorDetalle)
            pintarBorde(m_bordeError, kBorde);
        else if (objeto == m_archivo)
            pintarBorde(m_bordeArchivo, kBorde);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}

bool ZUVwIniciarSesion::teclaPrevia(QKeyEvent *evento)
{
    if (evento->text() == "'")
        return true; // no apostrophe anywhere on the window
    switch (evento->key()) {
    case Qt::Key_F1: {
        const QRect r = core::areaVentana(this);
        core::proVentanaModalMostrar(core::VentanaAyudas, r.x(), r.y(), r.width(), r.height());
        return true;
    }
    case Qt::Key_F10:
        if (!m_cuentas->isVisible())
            return false;
        alternarModo((evento->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier);
        return true;
    case Qt::Key_Escape:
        ui::plataforma().terminar(0);
        return true;
    default:
        return false;
    }
}

void ZUVwIniciarSesion::alternarModo(bool control)
{
    if (control) {
        ZUVLCvIngresoModo = core::InicioSesion::Confiado;
        m_indicador->setProperty("imagen", 2);
        m_indicador->setPixmap(imagen32("icoModoConfianza"));
    } else if (m_indicador->property("tag").toString() == "CtaADMINexistente") {
        ZUVLCvIngresoModo = core::InicioSesion::Administrador;
        m_indicador->setProperty("imagen", 3);
        m_indicador->setPixmap(imagen32("icoModoAdministrador"));
    }
    m_indicador->setVisible(!m_indicador->isVisible());
    if (!m_indicador->isVisible())
        ZUVLCvIngresoModo = core::InicioSesion::Normal;
    m_clave->setFocus();
}

void ZUVwIniciarSesion::mousePressEvent(QMouseEvent *evento)
{
    m_arrastrar = evento->button() == Qt::LeftButton && !childAt(evento->position().toPoint());
    QWidget::mousePressEvent(evento);
}

void ZUVwIniciarSesion::mouseMoveEvent(QMouseEvent *evento)
{
    if (m_arrastrar && (evento->buttons() & Qt::LeftButton) && windowHandle()) {
        m_arrastrar = false;
        windowHandle()->startSystemMove();
        return;
    }
    QWidget::mouseMoveEvent(evento);
}

void ZUVwIniciarSesion::paintEvent(QPaintEvent *)
{
    // The window's artwork: a dark ground with the brand panel on the left.
    QPainter p(this);
    p.fillRect(rect(), ui::vbColor(kCuentaActiva));
    QLinearGradient degradado(0, 0, 0, height());
    degradado.setColorAt(0, ui::vbColor(kVerde));
    degradado.setColorAt(1, ui::vbColor(kVerde).darker(150));
    p.fillRect(QRect(0, 0, ui::Twips::aPixeles(7440), height()), degradado);
}
