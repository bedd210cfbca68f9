// The attachments tab of the patient form: the templates browser, adding,
// opening, renaming and deleting a patient's attached files. The rights are
// checked in each action, whatever the buttons show.
#include "patients/AdjuntosPAC.h"
#include "patients/AdjuntosPaciente.h"
#include "patients/ArchivosPaciente.h"
#include "patients/ConstantesPAC.h"
#include "patients/ContextoPAC.h"
#include "patients/FormularioPAC.h"
#include "patients/RegistroPaciente.h"
#include "patients/RepositorioPacientes.h"
#include "ui/Colores.h"

#include "core/ErrorRegistro.h"
#include "core/Regional.h"
#include "core/RegistroAusente.h"
#include "core/Servicios.h"
#include "core/TextoFecha.h"
#include "data/Errores.h"
#include "data/EscrituraArchivo.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "ui/BotonPlano.h"
#include "ui/BotonesDeFila.h"
#include "ui/CursorEspera.h"
#include "ui/FocoCampos.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Rejilla.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QSqlRecord>
#include <QStyle>
#include <QUrl>

#include <optional>

namespace patients
{

namespace
{

const char *const kIrArriba = "Ir a carpeta anterior";
constexpr qint64 kColorCarpeta = ui::paleta::kAzulEnlace;
constexpr qint64 kRenombrarAbierto = ui::paleta::kGrisNiebla;
constexpr qint64 kRenombrarTexto = ui::paleta::kGrisAzulado;
constexpr qint64 kRenombrarCerrado = ui::paleta::kVerdeGuardar;
constexpr qint64 kBlanco = ui::paleta::kBlanco;
constexpr int kFormato = ui::Rejilla::UnaLineaCentrada;

const char *const kFiltroAdjuntos =
    "Todos los documentos agregables (*.xls *.xlsx *.doc *.docx *.pdf *.jpg *.jpeg *.png *.bmp);;"
    "Libros de Microsoft Excel (*.xlsx *.xls);;"
    "Documentos de Microsoft Word (*.docx *.doc);;"
    "Formato de documento portable de Adobe (*.pdf);;"
    "Documento o imagen digitalizada (*.jpg *.jpeg *.png *.bmp)";

const char *const kPromptRepetido =
    "El documento ha adjuntar al parecer ya existe o su nombre es igual al de otro documento. "
    "Verifique que el documento ha adjuntar no exista y que su nombre no sea igual a otro.\r\n\r\n"
    "Si el documento es correcto, cambie su nombre en la casilla inferior y haga clic en "
    "'Aceptar'.\r\n\r\n* Máximo 30 caracteres y no utilizar: | < \\ / > : ? * ''";

const char *const kNombreNoPermitido =
    "El nombre no puede contener / \\ : * ? \" < > |, '..' ni caracteres de control";
const char *const kNombreLargo =
    "El nombre del documento es demasiado largo; escriba uno más corto.";
// Bytes in one file name on the usual Linux file systems.
constexpr int kLargoNombreArchivo = 255;

// The canonical form of a folder, "" when it does not exist.
QString canonica(const QString &carpeta)
{
    return QFileInfo(carpeta).canonicalFilePath();
}

void pintarRenombrar(ui::BotonPlano *b, qint64 fondo, qint64 texto)
{
    pintarBoton(b, fondo, fondo, texto, texto);
}

} // namespace

AdjuntosPAC::AdjuntosPAC(ContextoPAC &contexto) : m_contexto(contexto) {}

void AdjuntosPAC::iniciar()
{
    FormularioPAC *f = m_contexto.formulario();
    ui::Iconos::manoEn(f->plantillas());
    ui::Rejilla *plantillas = f->plantillasLista();
    plantillas->quitarColumnas();
    plantillas->setColumnaEstirada(plantillas->agregarColumna("Documento", "Documento"));
    plantillas->agregarColumna("Tipo", "Tipo", Qt::AlignLeft | Qt::AlignVCenter, -1, 0, false);

    ui::Iconos::manoEn(f->marcoAdjuntos());
    ui::Rejilla *adjuntos = f->adjuntos();
    adjuntos->quitarColumnas();
    const Qt::Alignment izquierda = Qt::AlignLeft | Qt::AlignVCenter;
    // The name takes what the frame leaves beside the other columns: the
    // grid never scrolls sideways.
    adjuntos->setColumnaEstirada(
        adjuntos->agregarColumna("Documento", "Documento", izquierda, -1, 280));
    adjuntos->agregarColumna("Tipo", "Tipo", izquierda, -1, 170);
    adjuntos->agregarColumna("Usuario", "Usuario", izquierda, -1, 180);
    adjuntos->agregarColumna("Guardado", "Guardado", izquierda, -1, 130);
    adjuntos->agregarColumna("NombreArchivo", "NombreArchivo", izquierda, -1, 0, false);
    // The notice tells the user that changes to an opened attachment are lost.
    f->avisoAdjuntos()->setHidden(data::sesion().ZUVGLvOpcAdjuntoModificar);
}

void AdjuntosPAC::limpiar()
{
    FormularioPAC *f = m_contexto.formulario();
    for (int i = 1; i <= 5; ++i)
        f->botonAdjuntos(i)->setEnabled(false);
    f->adjuntos()->limpiar();
    // The browser and the rename frame belong to the list emptied.
    f->plantillas()->hide();
    if (!f->renombrar()->isHidden())
        renombrar();
}

void AdjuntosPAC::listar()
{
    const data::Sesion &s = data::sesion();
    const data::ResultadoBd r =
        RepositorioPacientes(s.ZUVGLvConexionDatos).adjuntos(s.ZUVGLvPacienteNoHistoria);
    if (!r.ok) {
        core::proErrorRegistrar(r.error, kModulo, "proPAC_FormDatos_Mostrar", m_contexto.ventana(),
                                true);
        return;
    }
    // Row by row, each missing file announced in its place; no pending
    // window messages run between rows.
    for (const QSqlRecord &fila : r.filas) {
        const std::optional<FilaAdjunto> a = adjuntos::leer(fila, s.ZUVGLvCarpetaArchivo);
        if (a) {
            agregarFila(*a);
            continue;
        }
        ui::Mensajes::informar(
            m_contexto.ventana(),
            adjuntos::textoFaltante(
                textoLeido(fila.value(QStringLiteral("Nombre"))),
                s.ZUVGLvCarpetaArchivo +
                    data::Texto::recortado(textoLeido(fila.value(QStringLiteral("Archivo"))),
                                           data::Texto::kCitaValor)),
            ui::IconoMensaje::Informacion);
    }
}

bool AdjuntosPAC::eventFilter(QObject *objeto, QEvent *evento)
{
    FormularioPAC *f = m_form;
    const QEvent::Type tipo = evento->type();
    if (!f)
        return QObject::eventFilter(objeto, evento);
    if (objeto == f->plantillasLista()) {
        if (tipo == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                plantillasElegir();
                return true;
            }
            if (tecla == Qt::Key_Escape) {
                f->plantillas()->hide();
                return true;
            }
        } else if (tipo == QEvent::FocusOut) {
            f->plantillas()->hide();
        }
    } else if (objeto == f->renombrarTexto()) {
        // Leaving the name box closes it; a message over the window (the
        // rename's own refusal, or another's) or a pop-up leaves it open,
        // with what was typed.
        if (tipo == QEvent::FocusOut && !f->renombrar()->isHidden() &&
            ui::puedeJuzgar(f->renombrarTexto(), evento))
            renombrar();
    } else if (objeto == f->adjuntos()) {
        if (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut)
            FormularioPAC::ponerColor(f->marcoAdjuntos(),
                                      tipo == QEvent::FocusIn ? kBordeFoco : colores::kBorde);
    }
    return QObject::eventFilter(objeto, evento);
}

void AdjuntosPAC::conectar()
{
    FormularioPAC *f = m_contexto.formulario();
    m_form = f;
    connect(f, &FormularioPAC::desmontando, this, [this] { m_form = nullptr; });
    for (int i = 1; i <= 5; ++i)
        connect(f->botonAdjuntos(i), &QPushButton::clicked, this, [this, i] { boton(i); });
    // "Abrir", "Renombrar" and "Eliminar" act on the chosen row while the
    // list holds the focus.
    auto *botones = new ui::BotonesDeFila(
        f->adjuntos(), {f->botonAdjuntos(3), f->botonAdjuntos(4), f->botonAdjuntos(5)});
    connect(botones, &ui::BotonesDeFila::fila, this, [this](int fila) {
        if (m_form)
            ponerBotones(fila > 0);
    });
    connect(f->adjuntos(), &ui::Rejilla::dobleClic, this, [this] {
        if (data::sesion().ZUVGLvPermisoAdjuntosAcceso)
            abrir();
    });
    connect(f->plantillasLista(), &ui::Rejilla::dobleClic, this, &AdjuntosPAC::plantillasElegir);
    connect(f->renombrarAplicar(), &QPushButton::clicked, this, &AdjuntosPAC::aplicarRenombre);
    f->plantillasLista()->installEventFilter(this);
    f->renombrarTexto()->installEventFilter(this);
    f->adjuntos()->installEventFilter(this);
    pintarRenombrar(f->botonAdjuntos(4), kRenombrarCerrado, kBlanco);
}

void AdjuntosPAC::ponerBotones(bool seleccion)
{
    FormularioPAC *f = m_contexto.formulario();
    const data::Sesion &s = data::sesion();
    f->botonAdjuntos(3)->setEnabled(seleccion && s.ZUVGLvPermisoAdjuntosAcceso);
    f->botonAdjuntos(4)->setEnabled(seleccion && s.ZUVGLvPermisoAdjuntosEditar);
    f->botonAdjuntos(5)->setEnabled(seleccion && s.ZUVGLvOpcAdjuntoEliminar &&
                                    s.ZUVGLvPermisoAdjuntosEliminar);
}

int AdjuntosPAC::seleccionado() const
{
    return m_contexto.formulario()->adjuntos()->filaSeleccionada();
}

int AdjuntosPAC::filaDeArchivo(const QString &archivo) const
{
    const ui::Rejilla *grid = m_contexto.formulario()->adjuntos();
    for (int n = 1; n <= grid->filas(); ++n)
        if (grid->celda(n, 5) == archivo)
            return n;
    return 0;
}

void AdjuntosPAC::agregarFila(const FilaAdjunto &a)
{
    ui::Rejilla *grid = m_contexto.formulario()->adjuntos();
    m_iconos.append(core::funArchivoIcono(a.ruta));
    const int n = grid->filas() + 1;
    grid->setCelda(n, 1, a.nombre, kFormato);
    grid->setIconoPropio(n, 1, m_iconos.last());
    grid->setCelda(n, 2, a.tipo, kFormato);
    grid->setCelda(n, 3, a.usuario, kFormato);
    grid->setCelda(n, 4, a.guardado, kFormato);
    grid->setCelda(n, 5, a.archivo);
}

void AdjuntosPAC::boton(int indice)
{
    switch (indice) {
    case 1:
    case 2:
        if (data::sesion().ZUVGLvPacienteNoHistoria.isEmpty() ||
            m_contexto.ZUVPACvFormDatosProceso() != 2) {
            ui::Mensajes::informar(
                m_contexto.ventana(),
                "La operación que intenta realizar no podrá ser realizada. No se "
                "ha seleccionado paciente o su información no ha sido "
                "complementada.",
                ui::IconoMensaje::Informacion);
            return;
        }
        if (indice == 1)
            plantillasMostrar();
        else
            agregar();
        break;
    case 3:
        abrir();
        break;
    case 4:
        renombrar();
        break;
    case 5:
        eliminar();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------
// Templates browser

void AdjuntosPAC::plantillasMostrar()
{
    FormularioPAC *f = m_contexto.formulario();
    const QString plantillas = data::sesion().ZUVGLvCarpetaPlantillas;
    if (plantillas.isEmpty() || !QFileInfo(plantillas).isDir()) {
        ui::Mensajes::informar(m_contexto.ventana(),
                               "La operación que intenta realizar no podrá ser realizada. No se "
                               "tiene acceso a la carpeta 'Plantillas' del computador principal.",
                               ui::IconoMensaje::Informacion);
        return;
    }
    f->colocarPlantillas();
    f->plantillas()->raise();
    // Shown by its own flag: the page itself may not be on screen.
    f->plantillas()->setHidden(!f->plantillas()->isHidden());
    if (!f->plantillas()->isHidden()) {
        ZUVPACvDocsADJ_DirRaiz = plantillas;
        plantillasCargar(plantillas);
        f->plantillasLista()->setFocus();
    }
}

std::optional<QVector<EntradaPlantilla>>
AdjuntosPAC::entradasPlantillas(const QString &carpeta, const QString &raiz, QString *motivo)
{
    const QString fuera = data::Lectura::comprobarCarpeta(carpeta, raiz);
    if (!fuera.isEmpty()) {
        if (motivo)
            *motivo = fuera;
        return std::nullopt;
    }
    QVector<EntradaPlantilla> r;
    const QFileInfoList entradas =
        QDir(carpeta).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                                    QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &e : entradas) {
        // A link to a folder counts by where it leads, and only inside the
        // root; a file is offered only as the shared folders' reader takes it.
        if (e.isDir()) {
            if (!e.isSymLink() ||
                data::Lectura::comprobarCarpeta(e.absoluteFilePath(), raiz).isEmpty())
                r.append({e.fileName(), EntradaPlantilla::Carpeta, e.absoluteFilePath()});
        } else if (archivos::tipoAdjuntable(e.fileName()) &&
                   data::Lectura::comprobar(e.absoluteFilePath(), data::Lectura::Enlace::Compartida)
                       .isEmpty()) {
            r.append({e.fileName(), EntradaPlantilla::Archivo, e.absoluteFilePath()});
        }
    }
    if (canonica(carpeta) != canonica(raiz))
        r.append({QString::fromUtf8(kIrArriba), EntradaPlantilla::Arriba, QString()});
    return r;
}

void AdjuntosPAC::plantillasCargar(const QString &carpeta)
{
    // Nothing outside the templates folder is listed or entered; a folder
    // that changed since it was listed is not entered, and the user is told why.
    QString motivo;
    const std::optional<QVector<EntradaPlantilla>> entradas =
        entradasPlantillas(carpeta, ZUVPACvDocsADJ_DirRaiz, &motivo);
    if (!entradas) {
        ui::Mensajes::informar(m_contexto.ventana(), motivo, ui::IconoMensaje::Exclamacion);
        return;
    }
    ui::Rejilla *grid = m_contexto.formulario()->plantillasLista();
    grid->limpiar();
    ZUVPACvDocsADJ_DirSelect = carpeta;
    for (const EntradaPlantilla &e : *entradas) {
        const int n = grid->filas() + 1;
        const QColor color =
            e.tipo == EntradaPlantilla::Archivo ? QColor() : ui::vbColor(kColorCarpeta);
        if (e.tipo == EntradaPlantilla::Arriba) {
            // The list's first icon: the way up a folder.
            m_iconos.append(QApplication::style()->standardIcon(QStyle::SP_FileDialogToParent));
            grid->setCelda(n, 1, e.nombre, kFormato, -1, color);
            grid->setIconoPropio(n, 1, m_iconos.last());
        } else {
            m_iconos.append(core::funArchivoIcono(e.ruta));
            grid->setCelda(n, 1, e.nombre, kFormato, -1, color);
            grid->setIconoPropio(n, 1, m_iconos.last());
        }
        grid->setCelda(n, 2, QString::number(int(e.tipo)));
    }
}

void AdjuntosPAC::plantillasElegir()
{
    FormularioPAC *f = m_contexto.formulario();
    ui::Rejilla *grid = f->plantillasLista();
    const int fila = grid->filaSeleccionada();
    if (fila == 0 || grid->celda(fila, 1) == QLatin1String("Sin información"))
        return;
    const QString tipo = grid->celda(fila, 2);
    const QString nombre = grid->celda(fila, 1);
    if (tipo == QLatin1String("0")) {
        // The folder above by its path, whether it is still there or not: the
        // listing says why when it is gone or became a link.
        plantillasCargar(QDir::cleanPath(ZUVPACvDocsADJ_DirSelect + QStringLiteral("/..")) +
                         QLatin1Char('/'));
    } else if (tipo == QLatin1String("1")) {
        plantillasCargar(ZUVPACvDocsADJ_DirSelect + nombre + QLatin1Char('/'));
    } else if (tipo == QLatin1String("2")) {
        const QString ruta = ZUVPACvDocsADJ_DirSelect + nombre;
        f->plantillas()->hide();
        // A file of the shared templates folder: the shared folders' reader
        // decides on the file itself, and says why it refuses it. Its folder
        // must still be inside the root, as when it was listed.
        const QString motivo =
            data::Lectura::comprobarCarpeta(ZUVPACvDocsADJ_DirSelect, ZUVPACvDocsADJ_DirRaiz);
        if (!motivo.isEmpty()) {
            ui::Mensajes::informar(m_contexto.ventana(), motivo, ui::IconoMensaje::Exclamacion);
            return;
        }
        registrar(ruta, data::Lectura::Enlace::Compartida);
    }
}

// ---------------------------------------------------------------------------------
// Adding

void AdjuntosPAC::agregar()
{
    // The patient is the one shown when the dialog opened, whoever is
    // opened while it waits.
    const QString historia = data::sesion().ZUVGLvPacienteNoHistoria;
    const QString paciente = data::sesion().ZUVGLvPacienteNombre;
    if (historia.isEmpty() || m_contexto.ZUVPACvFormDatosProceso() != 2)
        return;
    const QString ruta =
        ui::plataforma().elegirArchivo(m_contexto.ventana(), QStringLiteral("Agregar"), QString(),
                                       QString::fromUtf8(kFiltroAdjuntos));
    if (!ruta.isEmpty())
        registrarPara(historia, paciente, ruta, data::Lectura::Enlace::Seguir);
}

void AdjuntosPAC::registrar(const QString &ruta, data::Lectura::Enlace enlace)
{
    if (m_contexto.ZUVPACvFormDatosProceso() != 2)
        return;
    registrarPara(data::sesion().ZUVGLvPacienteNoHistoria, data::sesion().ZUVGLvPacienteNombre,
                  ruta, enlace);
}

// `historia` is a copy: the session's number changes when a patient is opened
// while the name is asked again.
void AdjuntosPAC::registrarPara(const QString historia, const QString paciente, const QString &ruta,
                                data::Lectura::Enlace enlace)
{
    const data::Sesion &s = data::sesion();
    if (!s.ZUVGLvPermisoAdjuntosCrear || historia.isEmpty() ||
        !hayCarpetaArchivo(m_contexto.ventana()))
        return;
    QString n = QFileInfo(ruta).fileName();
    if (!archivos::tipoAdjuntable(n)) {
        ui::Mensajes::informar(m_contexto.ventana(), archivos::textoTiposAdjuntables(),
                               ui::IconoMensaje::Exclamacion);
        return;
    }
    // Whatever the copy will refuse (a pipe, a folder, an empty or too large
    // file, one that cannot be read) is told in its words before any name is
    // asked for; the copy checks again what it opens.
    const QString motivo = data::comprobarOrigenCopia(ruta, data::Lectura::kAdjunto, enlace);
    if (!motivo.isEmpty()) {
        ui::Mensajes::informar(m_contexto.ventana(), motivo, ui::IconoMensaje::Exclamacion);
        return;
    }
    const ui::CursorEspera espera;
    const QString e = archivos::extension(n);
    QString d = archivos::nombreVisible(n);
    adjuntos::Repositorio repo(s.ZUVGLvConexionDatos, s.ZUVGLvCarpetaArchivo);
    // A name taken by another file of the patient, or one that cannot name a
    // file, is asked again until it is free or the user gives up.
    for (;;) {
        bool libre = !d.trimmed().isEmpty();
        if (libre && !archivos::nombrePermitido(n)) {
            ui::Mensajes::informar(m_contexto.ventana(), QString::fromUtf8(kNombreNoPermitido),
                                   ui::IconoMensaje::Exclamacion);
            libre = false;
        }
        // The stored name adds the number and the moment to it: it must still
        // fit the file system's limit, or the copy could not be created.
        if (libre &&
            QFile::encodeName(archivos::nombreAdjunto(historia, ui::plataforma().ahora(), n))
                    .size() > kLargoNombreArchivo) {
            ui::Mensajes::informar(m_contexto.ventana(), QString::fromUtf8(kNombreLargo),
                                   ui::IconoMensaje::Exclamacion);
            libre = false;
        }
        if (libre) {
            const std::optional<bool> usado = repo.nombreUsado(historia, d);
            if (!usado) {
                core::proErrorRegistrar(repo.error(), kModulo, "proPAC_DocsADJ_Registrar",
                                        m_contexto.ventana(), true);
                return;
            }
            libre = !*usado;
        }
        if (libre)
            break;
        QString respuesta = d;
        if (!ui::plataforma().pedirTexto(m_contexto.ventana(),
                                         QStringLiteral("Documento adjunto ya existe"),
                                         QString::fromUtf8(kPromptRepetido), respuesta) ||
            respuesta.trimmed().isEmpty())
            return;
        d = respuesta.trimmed().left(30);
        n = d + e;
    }

    const QDateTime ahora = ui::plataforma().ahora();
    const QString archivo = archivos::nombreAdjunto(historia, ahora, n);
    if (!repo.registrar(historia, paciente, ruta, enlace, d, archivo, ahora,
                        s.ZUVGLvUsuarioNombre)) {
        if (repo.pacienteAusente())
            m_contexto.pacienteAusente(historia, paciente);
        else
            core::proErrorRegistrar(repo.error(), kModulo, "proPAC_DocsADJ_Registrar",
                                    m_contexto.ventana(), true);
        return;
    }
    FilaAdjunto a;
    a.nombre = d;
    a.archivo = archivo;
    a.ruta = s.ZUVGLvCarpetaArchivo + archivo;
    a.tipo = QMimeDatabase().mimeTypeForFile(a.ruta).comment();
    a.usuario = s.ZUVGLvUsuarioNombre;
    a.guardado = core::Format(ahora, "dd/mm/yy - hh:mm");
    // Listed only while the grid lists its patient.
    if (s.ZUVGLvPacienteNoHistoria == historia && m_contexto.ZUVPACvFormDatosProceso() == 2)
        agregarFila(a);
    // A fresh copy opens writable; a failure to open is no failure of adding.
    if (s.ZUVGLvOpcAdjuntoAbrirAgregado)
        ui::plataforma().abrirDireccion(QUrl::fromLocalFile(a.ruta));
}

// ---------------------------------------------------------------------------------
// Opening, renaming, deleting

void AdjuntosPAC::abrir()
{
    const data::Sesion &s = data::sesion();
    const int fila = seleccionado();
    if (!s.ZUVGLvPermisoAdjuntosAcceso || fila == 0 || !hayCarpetaArchivo(m_contexto.ventana()))
        return;
    const QString archivo = m_contexto.formulario()->adjuntos()->celda(fila, 5);
    // A file of the shared archive folder, handed to another program to read:
    // the shared folders' reader says what it refuses there, in its words.
    const QString nombrada = data::NombreArchivo::dentroDe(s.ZUVGLvCarpetaArchivo, archivo);
    const QString motivo =
        nombrada.isEmpty() ? QString()
                           : data::Lectura::comprobar(nombrada, data::Lectura::Enlace::Compartida);
    if (!motivo.isEmpty()) {
        ui::Mensajes::informar(m_contexto.ventana(), motivo, ui::IconoMensaje::Exclamacion);
        return;
    }
    const QString ruta = archivos::rutaDentro(s.ZUVGLvCarpetaArchivo, archivo);
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile()) {
        ui::Mensajes::informar(m_contexto.ventana(),
                               "No se encontró el documento adjunto que intenta abrir.\r\n\r\n" +
                                   s.ZUVGLvCarpetaArchivo +
                                   data::Texto::recortado(archivo, data::Texto::kCitaValor),
                               ui::IconoMensaje::Critico);
        return;
    }
    if (!archivos::tipoAdjuntable(archivo)) {
        ui::Mensajes::informar(m_contexto.ventana(), archivos::textoTiposAdjuntables(),
                               ui::IconoMensaje::Exclamacion);
        return;
    }
    // Not modifiable: nobody may write the file the program hands out.
    if (!archivos::prepararParaAbrir(ruta, s.ZUVGLvOpcAdjuntoModificar &&
                                               s.ZUVGLvPermisoAdjuntosEditar)) {
        ui::Mensajes::informar(m_contexto.ventana(),
                               "No se pudo abrir el documento adjunto.\r\n\r\n" +
                                   data::Texto::recortado(archivo, data::Texto::kCitaValor),
                               ui::IconoMensaje::Critico);
        return;
    }
    if (!ui::plataforma().abrirDireccion(QUrl::fromLocalFile(ruta)))
        ui::Mensajes::informar(m_contexto.ventana(),
                               "No se encontró instalado en este computador, un programa que "
                               "permita abrir este tipo de documento adjunto\r\n\r\n" +
                                   data::Texto::recortado(archivo, data::Texto::kCitaValor),
                               ui::IconoMensaje::Critico);
}

void AdjuntosPAC::renombrar()
{
    FormularioPAC *f = m_contexto.formulario();
    ui::BotonPlano *b = f->botonAdjuntos(4);
    if (f->renombrar()->isHidden()) {
        const int fila = seleccionado();
        if (f->adjuntos()->filas() == 0 || fila == 0 || !data::sesion().ZUVGLvPermisoAdjuntosEditar)
            return;
        // The row renamed is the one the frame opens for, as listed.
        m_renombrarHistoria = data::sesion().ZUVGLvPacienteNoHistoria;
        m_renombrarPaciente = data::sesion().ZUVGLvPacienteNombre;
        m_renombrarArchivo = f->adjuntos()->celda(fila, 5);
        m_renombrarNombre = f->adjuntos()->celda(fila, 1);
        pintarRenombrar(b, kRenombrarAbierto, kRenombrarTexto);
        f->renombrar()->show();
        f->renombrarTexto()->setText(f->adjuntos()->celda(fila, 1));
        f->renombrarTexto()->selectAll();
        f->renombrarTexto()->setFocus();
        return;
    }
    pintarRenombrar(b, kRenombrarCerrado, kBlanco);
    f->renombrar()->hide();
    f->renombrarTexto()->clear();
    m_renombrarHistoria.clear();
    m_renombrarArchivo.clear();
    m_renombrarNombre.clear();
    m_renombrarPaciente.clear();
}

void AdjuntosPAC::aplicarRenombre()
{
    FormularioPAC *f = m_contexto.formulario();
    const QString texto = f->renombrarTexto()->text().trimmed();
    if (texto.isEmpty() || m_renombrarArchivo.isEmpty())
        return;
    // The row the frame was opened for, whichever patient is shown now.
    const QString nuevo = core::funTextoCapitalizar(texto);
    const QString archivo = m_renombrarArchivo;
    // Found gone by an earlier "Aplicar" and no longer listed: said again,
    // by the name the user knew it by, without asking the store.
    if (m_renombrarHistoria == data::sesion().ZUVGLvPacienteNoHistoria && !filaDeArchivo(archivo)) {
        core::avisarRegistroAusente(m_contexto.ventana(),
                                    "el documento adjunto '" + m_renombrarNombre + "'");
        return;
    }
    const bool hecho = renombrarArchivo(
        adjuntos::Repositorio::filaAdjunto(m_renombrarHistoria, archivo, m_renombrarNombre),
        m_renombrarPaciente, nuevo);
    const int fila = filaDeArchivo(archivo);
    if (hecho) {
        if (fila)
            f->adjuntos()->setCelda(fila, 1, nuevo, kFormato);
        renombrar();
        return;
    }
    // Refused, or gone meanwhile, the frame stays with what was typed, as
    // every refusal leaves it (unless the patient went with it). A row
    // listed again under the name another workstation gave it is the row as
    // it now stands: the next "Aplicar" renames that.
    if (fila && !m_renombrarArchivo.isEmpty())
        m_renombrarNombre = f->adjuntos()->celda(fila, 1);
}

bool AdjuntosPAC::renombrarArchivo(const QString &archivo, const QString &nuevo)
{
    return renombrarArchivo(filaListada(archivo), data::sesion().ZUVGLvPacienteNombre, nuevo);
}

data::FilaRetenida AdjuntosPAC::filaListada(const QString &archivo) const
{
    const int fila = filaDeArchivo(archivo);
    return adjuntos::Repositorio::filaAdjunto(
        data::sesion().ZUVGLvPacienteNoHistoria, archivo,
        fila ? m_contexto.formulario()->adjuntos()->celda(fila, 1) : QString());
}

bool AdjuntosPAC::renombrarArchivo(const data::FilaRetenida &adjunto, const QString paciente,
                                   const QString &nuevo)
{
    const data::Sesion &s = data::sesion();
    const QString historia = adjunto.valor(QStringLiteral("NoHistoria")).toString();
    const QString archivo = adjunto.valor(QStringLiteral("Archivo")).toString();
    if (!s.ZUVGLvPermisoAdjuntosEditar || historia.isEmpty())
        return false;
    if (!archivos::nombrePermitido(nuevo)) {
        ui::Mensajes::informar(m_contexto.ventana(), QString::fromUtf8(kNombreNoPermitido),
                               ui::IconoMensaje::Exclamacion);
        return false;
    }
    adjuntos::Repositorio repo(s.ZUVGLvConexionDatos, s.ZUVGLvCarpetaArchivo);
    const std::optional<bool> usado = repo.nombreUsado(historia, nuevo, archivo);
    if (usado && *usado) {
        ui::Mensajes::informar(m_contexto.ventana(),
                               "Ya existe un documento adjunto con ese nombre. Por favor use otro",
                               ui::IconoMensaje::Exclamacion);
        return false;
    }
    if (usado && repo.renombrar(adjunto, paciente, nuevo))
        return true;
    if (!usado || !ausente(repo, historia, paciente, archivo))
        core::proErrorRegistrar(repo.error(), kModulo, "proPAC_DocsADJ_SETRenombrarFN",
                                m_contexto.ventana(), true);
    return false;
}

bool AdjuntosPAC::ausente(const adjuntos::Repositorio &repo, const QString &historia,
                          const QString &paciente, const QString &archivo)
{
    // The patient deleted, renamed or replaced elsewhere: none of the files
    // listed for it are acted on.
    if (repo.pacienteAusente()) {
        m_contexto.pacienteAusente(historia, paciente);
        return true;
    }
    if (repo.error().numero != data::Errores::kSinRegistroActual)
        return false;
    // Deleted or renamed by another workstation since the list was read:
    // its row goes, and the user is told which one it was. One renamed there
    // is listed again under its new name rather than vanishing.
    const QString nombre = quitarFila(archivo);
    core::avisarRegistroAusente(
        m_contexto.ventana(), "el documento adjunto '" +
                                  data::Texto::recortado(nombre.isNull() ? archivo : nombre) + "'");
    const data::Sesion &s = data::sesion();
    if (historia != s.ZUVGLvPacienteNoHistoria)
        return true;
    const data::ResultadoBd r = RepositorioPacientes(s.ZUVGLvConexionDatos).adjuntos(historia);
    for (const QSqlRecord &fila : r.filas) {
        if (textoLeido(fila.value(QStringLiteral("Archivo"))) != archivo)
            continue;
        if (const std::optional<FilaAdjunto> a = adjuntos::leer(fila, s.ZUVGLvCarpetaArchivo))
            agregarFila(*a);
    }
    return true;
}

QString AdjuntosPAC::quitarFila(const QString &archivo)
{
    const int fila = filaDeArchivo(archivo);
    if (!fila)
        return QString();
    ui::Rejilla *grid = m_contexto.formulario()->adjuntos();
    const QString nombre = grid->celda(fila, 1);
    grid->removeRow(fila - 1);
    grid->limpiarSeleccion();
    ponerBotones(false);
    return nombre;
}

void AdjuntosPAC::eliminar()
{
    const data::Sesion &s = data::sesion();
    const int fila = seleccionado();
    if (!s.ZUVGLvOpcAdjuntoEliminar || !s.ZUVGLvPermisoAdjuntosEliminar || fila == 0)
        return;
    ui::Rejilla *grid = m_contexto.formulario()->adjuntos();
    // The file asked about, and its owner, are taken before the question:
    // a patient opened while it is up changes neither.
    const QString historia = s.ZUVGLvPacienteNoHistoria;
    const QString paciente = s.ZUVGLvPacienteNombre;
    const QString archivo = grid->celda(fila, 5);
    const QString nombre = grid->celda(fila, 1);
    if (!ui::Mensajes::preguntar(m_contexto.ventana(),
                                 "¿Desea eliminar el documento adjunto '" +
                                     data::Texto::recortado(nombre) + "'",
                                 ui::IconoMensaje::Exclamacion))
        return;
    adjuntos::Repositorio repo(s.ZUVGLvConexionDatos, s.ZUVGLvCarpetaArchivo);
    if (!repo.eliminar(adjuntos::Repositorio::filaAdjunto(historia, archivo, nombre), paciente)) {
        if (repo.archivoBloqueado())
            ui::Mensajes::informar(
                m_contexto.ventana(),
                "No se pudo eliminar el documento adjunto; es posible que esté abierto",
                ui::IconoMensaje::Exclamacion);
        else if (!ausente(repo, historia, paciente, archivo))
            core::proErrorRegistrar(repo.error(), kModulo, "proPAC_DocsADJ_Eliminar",
                                    m_contexto.ventana(), true);
        return;
    }
    quitarFila(archivo);
}

} // namespace patients
