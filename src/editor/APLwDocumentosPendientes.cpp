#include "editor/APLwDocumentosPendientes.h"

#include "core/ErrorRegistro.h"
#include "core/Lanzador.h"
#include "data/ArchivosRecuperacion.h"
#include "data/EntradasRecuperacion.h"
#include "data/Errores.h"
#include "data/EscrituraArchivo.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "editor/ArchivoRecuperacion.h"
#include "editor/AspectoSecundarias.h"
#include "editor/EscritorRecuperacion.h"
#include "editor/ListadoPendientes.h"
#include "editor/RecuperacionEditor.h"
#include "editor/TomaRecuperacion.h"
#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/CursorEspera.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScopeGuard>

namespace editor
{

namespace
{

// The designed widths of the patient and time columns, in pixels; the
// patient's gives up to the time's as far as its least, and a cell's text
// keeps that much room from its edges.
constexpr int kAnchoPaciente = 250;
constexpr int kAnchoGuardado = 180;
constexpr int kAnchoPacienteMinimo = 150;
constexpr int kMargenCelda = 16;

ui::BotonPlano *botonPendientes(QWidget *padre, const QString &nombre, const QString &texto,
                                const QRect &twips)
{
    ui::BotonPlano *b = botonSecundaria(padre, nombre, texto, twips);
    b->setColores(ui::vbColor(ui::paleta::kGrisHumo), ui::vbColor(ui::paleta::kGrisGrafito),
                  ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
    return b;
}

} // namespace

APLwDocumentosPendientes::APLwDocumentosPendientes(QWidget *padre)
    : VentanaSecundaria(padre, ui::BarraTitulo::Estilo::Programa)
{
    vestirSecundaria(*this, "APLwDocumentosPendientes", "Pendientes");
    setMantenerMarco(true);

    ListadoBorde = new QFrame(this);
    ListadoBorde->setObjectName("ListadoBorde");
    ListadoBorde->setFrameShape(QFrame::Box);
    ui::Twips::colocar(ListadoBorde, 225, 825, 11550, 5670);
    ui::colorTexto(ListadoBorde, kColorBorde);
    ListadoFRM = new QFrame(this);
    ListadoFRM->setObjectName("ListadoFRM");
    ui::Twips::colocar(ListadoFRM, 240, 840, 11520, 5640);
    ui::Iconos::manoEn(ListadoFRM);
    Listado = new ui::Rejilla(ListadoFRM);
    Listado->setObjectName("Listado");
    Listado->setFont(ui::fuente("Open Sans Light", 11.25));
    Listado->setAltoFilas(32);
    Listado->setAlternatingRowColors(true);
    QPalette tinte = Listado->palette();
    tinte.setColor(QPalette::AlternateBase, ui::vbColor(ui::paleta::kCasiBlanco));
    Listado->setPalette(tinte);
    Listado->agregarColumna("Documento", "Documento", Qt::AlignLeft | Qt::AlignVCenter, -1, 170);
    Listado->agregarColumna("NoHistoria", "No. Historia", Qt::AlignLeft | Qt::AlignVCenter, -1,
                            110);
    Listado->agregarColumna("Paciente", "Paciente", Qt::AlignLeft | Qt::AlignVCenter, -1,
                            kAnchoPaciente);
    Listado->agregarColumna("Guardado", "Guardado", Qt::AlignLeft | Qt::AlignVCenter, -1,
                            kAnchoGuardado);
    Listado->agregarColumna("DocumentoNombre", "DocumentoNombre");
    Listado->agregarColumna("ArchivoNombre", "ArchivoNombre");
    Listado->setColumnaVisible(5, false);
    Listado->setColumnaVisible(6, false);
    ui::Twips::colocar(Listado, 0, 0, 11520, 5640);
    // The frame said that nothing was chosen; a choice answers it.
    connect(Listado, &QTableWidget::itemSelectionChanged, this, [this] {
        if (Listado->filaSeleccionada() > 0)
            ui::colorTexto(ListadoBorde, kColorBorde);
    });
    connect(Listado, &ui::Rejilla::dobleClic, this, [this](int fila, int) {
        if (fila >= 1 && Listado->filas() > 0 && Listado->filaSeleccionada() >= 1)
            BotonRecuperar_Click();
    });

    Check1 = new QLabel(this);
    Check1->setObjectName("Check1");
    ui::Twips::colocar(Check1, 240, 6690, 480, 480);
    Check1Texto = new QLabel("Mostrar los documentos guardados automáticamente por Clinara", this);
    Check1Texto->setObjectName("Check1Texto");
    ui::Twips::colocar(Check1Texto, 780, 6780, 6600, 300);
    for (QLabel *l : {Check1, Check1Texto}) {
        ui::Iconos::manoEn(l);
        l->installEventFilter(this);
    }
    marcarCheck(false);

    BotonEliminar = botonPendientes(this, "BotonEliminar", "Eliminar", {8520, 6660, 1560, 555});
    BotonRecuperar = botonPendientes(this, "BotonRecuperar", "Abrir", {10200, 6660, 1560, 555});
    connect(BotonRecuperar, &QAbstractButton::clicked, this,
            &APLwDocumentosPendientes::BotonRecuperar_Click);
    connect(BotonEliminar, &QAbstractButton::clicked, this,
            &APLwDocumentosPendientes::BotonEliminar_Click);
    habilitarBotones();
    setTamanoTwips(12000, 7500);
}

bool APLwDocumentosPendientes::Check1Marcado() const
{
    return Check1->property("Tag").toString() == "ON";
}

void APLwDocumentosPendientes::marcarCheck(bool marcado)
{
    Check1->setProperty("Tag", marcado ? "ON" : "");
    Check1->setPixmap(ui::Iconos::imagen("ico32x32", marcado ? "icoCheckON" : "icoCheckOFF"));
}

void APLwDocumentosPendientes::habilitarBotones()
{
    const bool hay = Listado->filas() > 0;
    BotonRecuperar->setEnabled(hay);
    BotonEliminar->setEnabled(hay);
}

void APLwDocumentosPendientes::proDocumentos_proPUTarchivosEncontrado(
    bool inMostrarArchivosAutomaticos, const QString &inFiltrarSOLOPacienteNoKX)
{
    const data::Sesion &s = data::sesion();
    // The pending rows are read anew with the automatic ones: those read
    // earlier may name a copy another program has taken up or stored since.
    if (!inMostrarArchivosAutomaticos)
        m_filtroPendientes = inFiltrarSOLOPacienteNoKX;
    // An entry is in one listing, pending or automatic; the folder is read
    // once for both.
    const ListadoPendientes l =
        inMostrarArchivosAutomaticos
            ? listarPendientesYAutomaticos(data::Recuperacion::carpeta(), s.ZUVGLvUsuarioNombre,
                                           m_filtroPendientes, inFiltrarSOLOPacienteNoKX,
                                           s.ZUVGLvConexionDatos)
            : listarPendientes(data::Recuperacion::carpeta(), false, s.ZUVGLvUsuarioNombre,
                               m_filtroPendientes, s.ZUVGLvConexionDatos);
    m_filas = l.filas;
    avisarIlegibles(l.ilegibles);
    marcarFilas();
    habilitarBotones();
}

void APLwDocumentosPendientes::marcarFilas()
{
    Listado->limpiar();
    QStringList guardados;
    for (int i = 0; i < m_filas.size(); ++i) {
        const FilaPendiente &f = m_filas.at(i);
        const QString guardado =
            f.motivo.isEmpty() ? f.guardado : f.guardado + " (" + f.motivo + ")";
        guardados << guardado;
        const QStringList celdas{f.titulo, f.noHistoria, f.paciente,
                                 guardado, f.estructura, f.archivo};
        for (int c = 1; c <= celdas.size(); ++c)
            Listado->setCelda(i + 1, c, celdas.at(c - 1), ui::Rejilla::UnaLineaCentrada);
    }
    // The time column shows why a row is there whole: what it needs is taken
    // from the patient's, down to what that one needs of its own. A time
    // alone fits the designed width, so only such a row is measured.
    const QFontMetrics medida(Listado->font());
    int ancho = kAnchoGuardado;
    for (int i = 0; i < m_filas.size(); ++i)
        if (!m_filas.at(i).motivo.isEmpty())
            ancho = qMax(ancho, medida.horizontalAdvance(guardados.at(i)) + kMargenCelda);
    Listado->setAnchoColumna(4, ancho);
    Listado->setAnchoColumna(3,
                             qMax(kAnchoPacienteMinimo, kAnchoPaciente - (ancho - kAnchoGuardado)));
}

void APLwDocumentosPendientes::avisarIlegibles(const QStringList &ilegibles)
{
    // Such a file is no fault of the program: it is listed to be deleted,
    // and only the log keeps why at each listing.
    const data::Sesion &s = data::sesion();
    for (const QString &ilegible : ilegibles)
        core::proErrorRegistrar(data::Errores::kAplicacion, ilegible, "Clinara", objectName(),
                                "proDocumentos_proPUTarchivosEncontrado", s.ZUVGLvUsuarioNombre,
                                ilegible.section(':', 0, 0), this, false);
}

void APLwDocumentosPendientes::Check1_Click()
{
    const ui::CursorEspera espera;
    marcarCheck(!Check1Marcado());
    // Ticked adds the automatic files below the rows there; cleared lists
    // the pending files again. Either way every patient's.
    proDocumentos_proPUTarchivosEncontrado(Check1Marcado(), QString());
}

int APLwDocumentosPendientes::filaElegida()
{
    const int fila = Listado->filas() > 0 ? Listado->filaSeleccionada() : 0;
    if (fila < 1)
        ui::colorTexto(ListadoBorde, kColorBordeAviso);
    return fila;
}

void APLwDocumentosPendientes::BotonRecuperar_Click()
{
    const int fila = filaElegida();
    if (fila < 1)
        return;
    if (fila <= m_filas.size() && !m_filas.at(fila - 1).ilegible.isEmpty()) {
        ui::Mensajes::informar(
            this, textoRecuperadoIlegible(Listado->celda(fila, 6), m_filas.at(fila - 1).ilegible),
            ui::IconoMensaje::Critico);
        return;
    }
    core::ParametrosEditor p;
    p.inProceso = 1;
    p.inPacienteNoKX = Listado->celda(fila, 2);
    p.inPacienteNombre = Listado->celda(fila, 3);
    p.inDocumentoTitulo = Listado->celda(fila, 1);
    p.inDocumentoNombre = Listado->celda(fila, 5);
    p.inRECUPERAR = true;
    p.inRECUPERARarchivo = Listado->celda(fila, 6);
    // A take-up refused (the copy held by another program, something under
    // its lock's name, its entry stored already) is told over this window,
    // which stays for another choice.
    p.ventanaAvisos = this;
    if (core::editorDocumentos().proFormUI_Inicializar(p))
        close();
}

QString APLwDocumentosPendientes::textoFilaCambiada()
{
    return "El documento recuperado cambió desde que se listó: la lista se leyó de nuevo. "
           "Revíselo y vuelva a elegirlo si aún desea eliminarlo.";
}

void APLwDocumentosPendientes::BotonEliminar_Click()
{
    const int fila = filaElegida();
    if (fila < 1)
        return;
    // The row as the person saw it when asked: the list may be read anew
    // while the question is up.
    const QString archivo = Listado->celda(fila, 6);
    const FilaPendiente elegida =
        fila - 1 < m_filas.size() ? m_filas.at(fila - 1) : FilaPendiente();
    if (!ui::Mensajes::preguntar(this,
                                 "¿Desea eliminar el documento recuperado de '" +
                                     data::Texto::recortado(Listado->celda(fila, 3)) + "'",
                                 ui::IconoMensaje::Exclamacion))
        return;
    namespace R = data::Recuperacion;
    const QString carpeta = R::carpeta();
    const QString ruta = data::NombreArchivo::dentroDe(carpeta, archivo);
    const QString base = ArchivoRecuperacion::baseDe(archivo);
    // A copy another window holds, of another program or of this one, is
    // not deleted under it.
    RecuperacionEditor &recuperacion = RecuperacionEditor::instancia();
    qint64 otro = 0;
    if (const QString rechazo = reservarCopias(this, archivo, base, true, &otro);
        !rechazo.isEmpty()) {
        ui::Mensajes::informar(this, rechazo, ui::IconoMensaje::Exclamacion);
        return;
    }
    const auto soltar =
        qScopeGuard([&recuperacion, this, &base] { recuperacion.soltar(this, base); });
    // The row is what the person saw: its file, read anew now that nothing
    // else writes it, goes only while it is the one listed.
    const R::EntradasUsuario entradas =
        ruta.isEmpty() ? R::EntradasUsuario()
                       : R::entradasDe(carpeta, data::sesion().ZUVGLvUsuarioNombre);
    if (const R::CopiaEntrada *c = R::copiaDe(entradas, archivo);
        c && c->modificado != elegida.modificado) {
        proDocumentos_proPUTarchivosEncontrado(Check1Marcado(),
                                               Check1Marcado() ? QString() : m_filtroPendientes);
        ui::Mensajes::informar(this, textoFilaCambiada(), ui::IconoMensaje::Exclamacion);
        return;
    }
    // A file that cannot be read is its own row too.
    if (!ruta.isEmpty() && data::esArchivoComun(ruta))
        QFile::remove(ruta);
    // The pictures no copy left of the name shows any more go with them.
    EscritorRecuperacion::limpiarImagenes(carpeta, base);
    if (fila - 1 < m_filas.size() && m_filas.at(fila - 1).archivo == archivo) {
        m_filas.remove(fila - 1);
        marcarFilas();
        habilitarBotones();
    } else {
        proDocumentos_proPUTarchivosEncontrado(Check1Marcado(),
                                               Check1Marcado() ? QString() : m_filtroPendientes);
    }
    R::recargarPendientes();
    data::sesion().pedirRefresco(40);
}

bool APLwDocumentosPendientes::eventFilter(QObject *objeto, QEvent *evento)
{
    if ((objeto == Check1 || objeto == Check1Texto) && evento->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        Check1_Click();
        return true;
    }
    return VentanaSecundaria::eventFilter(objeto, evento);
}

void DocumentosPendientes::proDocumentos_proPUTarchivosEncontrado(
    bool inMostrarArchivosAutomaticos, const QString &inFiltrarSOLOPacienteNoKX)
{
    if (!m_siguiente)
        m_siguiente = new APLwDocumentosPendientes;
    m_siguiente->proDocumentos_proPUTarchivosEncontrado(inMostrarArchivosAutomaticos,
                                                        inFiltrarSOLOPacienteNoKX);
}

QDialog *DocumentosPendientes::crearVentana(QWidget *padre)
{
    if (!m_siguiente)
        proDocumentos_proPUTarchivosEncontrado(false, QString());
    APLwDocumentosPendientes *v = m_siguiente.data();
    m_siguiente.clear();
    v->setParent(padre, v->windowFlags());
    return v;
}

void DocumentosPendientes::registrar()
{
    static DocumentosPendientes documentos;
    core::instalarServicio(&documentos);
    core::instalarVentana(core::VentanaDocumentosPendientes,
                          [](QWidget *padre) { return documentos.crearVentana(padre); });
}

} // namespace editor
