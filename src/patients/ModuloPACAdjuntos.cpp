// The attachments tab of the patient form: the templates browser, adding,
// opening, renaming and deleting a patient's attached files. The rights are
// checked in each action, whatever the buttons show.
#include "patients/AdjuntosPaciente.h"
#include "patients/ArchivosPaciente.h"
#include "patients/ConstantesPAC.h"
#include "patients/FormularioPAC.h"
#include "patients/ModuloPAC.h"
#include "ui/Colores.h"

#include "core/ErrorRegistro.h"
#include "core/Regional.h"
#include "core/TextoFecha.h"
#include "data/Sesion.h"
#include "ui/BotonPlano.h"
#include "ui/CursorEspera.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Rejilla.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QUrl>

namespace patients
{

namespace
{

// This is only the label of the row that leads up. The double click knows that row by the "0" in
// its column 2, so the text can change without touching the navigation.
const char *const kIrArriba = "Ir a carpeta anterior";
constexpr qint64 kColorCarpeta = 13402112;
constexpr qint64 kRenombrarAbierto = 16250356;
constexpr qint64 kRenombrarTexto = ui::paleta::kGrisAzulado;
constexpr qint64 kRenombrarCerrado = 6403197;
constexpr qint64 kBlanco = ui::paleta::kBlanco;
constexpr int kFormato = ui::Rejilla::UnaLineaCentrada;

// The filter only shapes what the dialog offers. proPAC_DocsADJ_Registrar tests the type again,
// since a name typed into a dialog or a template chosen by double click arrives there too.
const char *const kFiltroAdjuntos =
    "Todos los documentos agregables (*.xls *.xlsx *.doc *.docx *.pdf *.jpg *.jpeg *.png *.bmp);;"
    "Libros de Microsoft Excel (*.xlsx *.xls);;"
    "Documentos de Microsoft Word (*.docx *.doc);;"
    "Formato de documento portable de Adobe (*.pdf);;"
    "Documento o imagen digitalizada (*.jpg *.jpeg *.png *.bmp)";

// The limit of 30 named in this text is kept by the left(30) in proPAC_DocsADJ_Registrar; change
// both together.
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
    // Links and ".." are resolved and a final '/' drops off, so two spellings of one folder
    // compare equal.
    return QFileInfo(carpeta).canonicalFilePath();
}

// raiz must already be in canonical form, while ruta is resolved here. A path that does not exist,
// or an empty raiz, counts as outside.
bool dentroDeRaiz(const QString &ruta, const QString &raiz)
{
    const QString c = canonica(ruta);
    // The '/' added to the root keeps out neighbours that share its beginning: with the root
    // "/srv/plant", "/srv/plant/a.doc" passes and "/srv/plant2/a.doc" does not.
    return !c.isEmpty() && !raiz.isEmpty() && (c == raiz || c.startsWith(raiz + QLatin1Char('/')));
}

void pintar(ui::BotonPlano *b, qint64 fondo, qint64 texto)
{
    b->setColores(ui::vbColor(fondo), ui::vbColor(fondo), ui::vbColor(texto), ui::vbColor(texto));
}

} // namespace

void ModuloPAC::conectarAdjuntos()
{
    FormularioPAC *f = m_form;
    // i is captured by value, so each button keeps its own number from 1 to 5, the one
    // ModuloPAC_Form_DocsAd_BTN_Click switches on.
    for (int i = 1; i <= 5; ++i)
        connect(f->botonAdjuntos(i), &QPushButton::clicked, this,
                [this, i] { ModuloPAC_Form_DocsAd_BTN_Click(i); });
    // The signal is always taken as "a row is selected". Code that clears the selection has to
    // call ponerBotonesAdjuntos(false) itself, as the deletion does.
    connect(f->adjuntos(), &ui::Rejilla::seleccionCambiada, this,
            [this] { ponerBotonesAdjuntos(true); });
    connect(f->adjuntos(), &ui::Rejilla::dobleClic, this, [this] {
        if (data::sesion().ZUVGLvPermisoAdjuntosAcceso)
            proPAC_DocsADJ_Abrir();
    });
    connect(f->plantillasLista(), &ui::Rejilla::dobleClic, this,
            &ModuloPAC::ModuloPAC_Form_DocsAd_PlantillasLST_DblClick);
    connect(f->renombrarAplicar(), &QPushButton::clicked, this,
            &ModuloPAC::ModuloPAC_Form_DocsAd_BTNRenameBTN_Click);
    f->plantillasLista()->installEventFilter(this);
    f->renombrarTexto()->installEventFilter(this);
    f->adjuntos()->installEventFilter(this);
    // The rename button starts in the colours proPAC_DocsADJ_Renombrar gives it when the editor
    // closes, so both agree from the first showing.
    pintar(f->botonAdjuntos(4), kRenombrarCerrado, kBlanco);
}

// Buttons 3, 4 and 5 act on a selected row, so each needs the selection and its own right;
// deleting needs an option switched on as well. Buttons 1 and 2 do not depend on a row and are
// left alone.
void ModuloPAC::ponerBotonesAdjuntos(bool seleccion)
{
    FormularioPAC *f = m_form;
    const data::Sesion &s = data::sesion();
    f->botonAdjuntos(3)->setEnabled(seleccion && s.ZUVGLvPermisoAdjuntosAcceso);
    f->botonAdjuntos(4)->setEnabled(seleccion && s.ZUVGLvPermisoAdjuntosEditar);
    f->botonAdjuntos(5)->setEnabled(seleccion && s.ZUVGLvOpcAdjuntoEliminar &&
                                    s.ZUVGLvPermisoAdjuntosEliminar);
}

int ModuloPAC::adjuntoSeleccionado() const
{
    // Grid rows count from 1, so 0 means that nothing is selected. It is also the answer without a
    // form, which is why callers that stop at 0 may use m_form afterwards.
    return m_form ? m_form->adjuntos()->filaSeleccionada() : 0;
}

void ModuloPAC::agregarFilaAdjunto(const FilaAdjunto &a)
{
    ui::Rejilla *grid = m_form->adjuntos();
    m_iconos.append(core::funArchivoIcono(a.ruta));
    // n is one past the last row: with 3 rows the new one is 4. It is worked out before the first
    // setCelda and must not be read again in between, or the cells would spread over several rows.
    const int n = grid->filas() + 1;
    grid->setCelda(n, 1, a.nombre, kFormato);
    grid->setIconoPropio(n, 1, m_iconos.last());
    grid->setCelda(n, 2, a.tipo, kFormato);
    grid->setCelda(n, 3, a.usuario, kFormato);
    grid->setCelda(n, 4, a.guardado, kFormato);
    // Column 5 holds the stored file name, which opening, renaming and deleting use to find the
    // attachment. The name in column 1 is for the user and changes on a rename.
    grid->setCelda(n, 5, a.archivo);
}

void ModuloPAC::ModuloPAC_Form_DocsAd_BTN_Click(int indice)
{
    switch (indice) {
    case 1:
    case 2:
        // Both ways of adding need a patient that is already stored: m_proceso is 2 while an
        // existing patient is being modified and 1 while a new one is being created, so a new
        // patient must be saved first.
        if (data::sesion().ZUVGLvPacienteNoHistoria.isEmpty() || m_proceso != 2) {
            ui::Mensajes::informar(
                ventana(),
                "La operación que intenta realizar no podrá ser realizada. No se "
                "ha seleccionado paciente o su información no ha sido "
                "complementada.",
                ui::IconoMensaje::Informacion);
            return;
        }
        if (indice == 1)
            proPAC_DocsADJ_PlantillasMostrar();
        else
            proPAC_DocsADJ_Agregar();
        break;
    // The three actions on a row come without a check here because each one tests the selection
    // and the rights for itself, also when it is reached by another road such as the double click.
    case 3:
        proPAC_DocsADJ_Abrir();
        break;
    case 4:
        proPAC_DocsADJ_Renombrar();
        break;
    case 5:
        proPAC_DocsADJ_Eliminar();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------
// Templates browser

void ModuloPAC::proPAC_DocsADJ_PlantillasMostrar()
{
    FormularioPAC *f = formulario();
    const QString plantillas = data::sesion().ZUVGLvCarpetaPlantillas;
    // The folder is tested on every call and not once at the start, because a shared folder can
    // stop answering while the program runs.
    if (plantillas.isEmpty() || !QFileInfo(plantillas).isDir()) {
        ui::Mensajes::informar(ventana(),
                               "La operación que intenta realizar no podrá ser realizada. No se "
                               "tiene acceso a la carpeta 'Plantillas' del computador principal.",
                               ui::IconoMensaje::Informacion);
        return;
    }
    f->plantillas()->raise();
    // Shown by its own flag: the page itself may not be on screen.
    f->plantillas()->setHidden(!f->plantillas()->isHidden());
    if (!f->plantillas()->isHidden()) {
        // The root has to be set before the listing, which measures every folder against it. Each
        // opening of the browser therefore starts again at the top, whatever folder was shown
        // last.
        ZUVPACvDocsADJ_DirRaiz = plantillas;
        proPAC_DocsADJ_PlantillasCargar(plantillas);
        f->plantillasLista()->setFocus();
    }
}

// carpeta must end in '/', because it is kept in ZUVPACvDocsADJ_DirSelect and the double click
// joins entry names straight to it.
void ModuloPAC::proPAC_DocsADJ_PlantillasCargar(const QString &carpeta)
{
    FormularioPAC *f = formulario();
    const QString raiz = canonica(ZUVPACvDocsADJ_DirRaiz);
    // Nothing outside the templates folder is listed or entered.
    if (!QFileInfo(carpeta).isDir() || !dentroDeRaiz(carpeta, raiz))
        return;
    ui::Rejilla *grid = f->plantillasLista();
    // The grid is emptied only after the checks above, so a refused folder leaves the former list
    // and its ZUVPACvDocsADJ_DirSelect in place and still matching each other.
    grid->limpiar();
    ZUVPACvDocsADJ_DirSelect = carpeta;
    // "." and ".." are left out because the way up has its own row, added below only where it is
    // allowed.
    const QFileInfoList entradas =
        QDir(carpeta).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                                    QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &e : entradas) {
        // A link counts by where it leads, and only inside the root.
        if (e.isSymLink() && !dentroDeRaiz(e.absoluteFilePath(), raiz))
            continue;
        // isDir follows links, so a link to a folder inside the root is listed and entered as a
        // folder.
        const bool carpetaHija = e.isDir();
        if (!carpetaHija && !archivos::tipoAdjuntable(e.fileName()))
            continue;
        m_iconos.append(core::funArchivoIcono(e.absoluteFilePath()));
        const int n = grid->filas() + 1;
        grid->setCelda(n, 1, e.fileName(), kFormato, -1,
                       carpetaHija ? ui::vbColor(kColorCarpeta) : QColor());
        grid->setIconoPropio(n, 1, m_iconos.last());
        // Column 2 tells the double click what the row is: "1" a folder to enter, "2" a file to
        // attach, and "0", set below, the way up.
        grid->setCelda(n, 2, carpetaHija ? QStringLiteral("1") : QStringLiteral("2"));
    }
    // The canonical forms are compared because the same root may be written with or without its
    // final '/'. At the root there is no row leading up.
    if (canonica(carpeta) != raiz) {
        const int n = grid->filas() + 1;
        grid->setCelda(n, 1, QString::fromUtf8(kIrArriba), kFormato, 0, ui::vbColor(kColorCarpeta));
        grid->setCelda(n, 2, QStringLiteral("0"));
    }
}

void ModuloPAC::ModuloPAC_Form_DocsAd_PlantillasLST_DblClick()
{
    FormularioPAC *f = formulario();
    ui::Rejilla *grid = f->plantillasLista();
    const int fila = grid->filaSeleccionada();
    if (fila == 0 || grid->celda(fila, 1) == QLatin1String("Sin información"))
        return;
    // Type and name are copied out before anything is loaded, since loading a folder empties the
    // grid they come from.
    const QString tipo = grid->celda(fila, 2);
    const QString nombre = grid->celda(fila, 1);
    if (tipo == QLatin1String("0")) {
        QDir arriba(ZUVPACvDocsADJ_DirSelect);
        // absolutePath has no final '/', so it is added: from "/p/cartas/" the way up gives "/p",
        // loaded as "/p/". If the parent cannot be reached, the list stays as it is.
        if (arriba.cdUp())
            proPAC_DocsADJ_PlantillasCargar(arriba.absolutePath() + QLatin1Char('/'));
    } else if (tipo == QLatin1String("1")) {
        proPAC_DocsADJ_PlantillasCargar(ZUVPACvDocsADJ_DirSelect + nombre + QLatin1Char('/'));
    } else if (tipo == QLatin1String("2")) {
        const QString ruta = ZUVPACvDocsADJ_DirSelect + nombre;
        f->plantillas()->hide();
        // The entry is checked again because the folder may have changed since it was listed. A
        // file deleted meanwhile has no canonical path and is dropped here without a message.
        if (dentroDeRaiz(ruta, canonica(ZUVPACvDocsADJ_DirRaiz)))
            proPAC_DocsADJ_Registrar(ruta);
    }
}

// ---------------------------------------------------------------------------------
// Adding

void ModuloPAC::proPAC_DocsADJ_Agregar()
{
    const QString ruta = ui::plataforma().elegirArchivo(
        ventana(), QStringLiteral("Agregar"), QString(), QString::fromUtf8(kFiltroAdjuntos));
    if (!ruta.isEmpty())
        proPAC_DocsADJ_Registrar(ruta);
}

// Both roads of adding end here, the file dialog and the templates browser, so the conditions are
// tested here for both. The grid gets its row only after the repository has stored the attachment.
void ModuloPAC::proPAC_DocsADJ_Registrar(const QString &ruta)
{
    const data::Sesion &s = data::sesion();
    const QString historia = s.ZUVGLvPacienteNoHistoria;
    // hayCarpetaArchivo comes last because it shows a message: a user without the right, or
    // without an open patient, is turned away silently.
    if (!s.ZUVGLvPermisoAdjuntosCrear || historia.isEmpty() || m_proceso != 2 ||
        !hayCarpetaArchivo())
        return;
    QString n = QFileInfo(ruta).fileName();
    // isFile keeps out a folder that is named like a document, for example "informe.pdf".
    if (!archivos::tipoAdjuntable(n) || !QFileInfo(ruta).isFile()) {
        ui::Mensajes::informar(ventana(), archivos::textoTiposAdjuntables(),
                               ui::IconoMensaje::Exclamacion);
        return;
    }
    const ui::CursorEspera espera;
    const QString e = archivos::extension(n);
    // d is the name the user sees and n the file name with its extension. The loop checks both, so
    // they must always change together.
    QString d = archivos::nombreVisible(n);
    adjuntos::Repositorio repo(s.ZUVGLvConexionDatos, s.ZUVGLvCarpetaArchivo);
    // A name taken by another file of the patient, or one that cannot name a
    // file, is asked again until it is free or the user gives up.
    for (;;) {
        // The checks run from the cheap to the dear, and each one is skipped once libre is false:
        // the store is asked only about a name that can be used.
        bool libre = !d.trimmed().isEmpty();
        if (libre && !archivos::nombrePermitido(n)) {
            ui::Mensajes::informar(ventana(), QString::fromUtf8(kNombreNoPermitido),
                                   ui::IconoMensaje::Exclamacion);
            libre = false;
        }
        // The stored name adds the number and the moment to it: it must still
        // fit the file system's limit, or the copy could not be created.
        if (libre &&
            QFile::encodeName(archivos::nombreAdjunto(historia, ui::plataforma().ahora(), n))
                    .size() > kLargoNombreArchivo) {
            ui::Mensajes::informar(ventana(), QString::fromUtf8(kNombreLargo),
                                   ui::IconoMensaje::Exclamacion);
            libre = false;
        }
        if (libre) {
            // No value means that the store did not answer. Adding stops then, instead of taking
            // the name for free or asking the user for another one.
            const std::optional<bool> usado = repo.nombreUsado(historia, d);
            if (!usado) {
                core::proErrorRegistrar(repo.error(), kModulo, "proPAC_DocsADJ_Registrar",
                                        ventana(), true);
                return;
            }
            libre = !*usado;
        }
        if (libre)
            break;
        // The prompt opens with the refused name, so the user can correct it instead of typing it
        // anew.
        QString respuesta = d;
        if (!ui::plataforma().pedirTexto(ventana(), QStringLiteral("Documento adjunto ya existe"),
                                         QString::fromUtf8(kPromptRepetido), respuesta) ||
            respuesta.trimmed().isEmpty())
            return;
        // The answer is cut to 30 characters and gets the original extension back: "Informe 2" for
        // a .pdf becomes "Informe 2.pdf". The loop then puts the new name through all the checks
        // again.
        d = respuesta.trimmed().left(30);
        n = d + e;
    }

    // The moment is read once more after the prompts and then used for the stored name, the record
    // and the grid, so the three agree.
    const QDateTime ahora = ui::plataforma().ahora();
    const QString archivo = archivos::nombreAdjunto(historia, ahora, n);
    if (!repo.registrar(historia, ruta, d, archivo, ahora, s.ZUVGLvUsuarioNombre)) {
        core::proErrorRegistrar(repo.error(), kModulo, "proPAC_DocsADJ_Registrar", ventana(), true);
        return;
    }
    FilaAdjunto a;
    a.nombre = d;
    a.archivo = archivo;
    // Folder and name are joined without a separator, so the session's folder has to end in one.
    a.ruta = s.ZUVGLvCarpetaArchivo + archivo;
    a.tipo = QMimeDatabase().mimeTypeForFile(a.ruta).comment();
    a.usuario = s.ZUVGLvUsuarioNombre;
    a.guardado = core::Format(ahora, "dd/mm/yy - hh:mm");
    agregarFilaAdjunto(a);
    // A fresh copy opens writable; a failure to open is no failure of adding.
    if (s.ZUVGLvOpcAdjuntoAbrirAgregado)
        ui::plataforma().abrirDireccion(QUrl::fromLocalFile(a.ruta));
}

// ---------------------------------------------------------------------------------
// Opening, renaming, deleting

void ModuloPAC::proPAC_DocsADJ_Abrir()
{
    const data::Sesion &s = data::sesion();
    const int fila = adjuntoSeleccionado();
    if (!s.ZUVGLvPermisoAdjuntosAcceso || fila == 0 || !hayCarpetaArchivo())
        return;
    const QString archivo = m_form->adjuntos()->celda(fila, 5);
    // An empty result means the stored name does not give an acceptable path in the folder; it is
    // answered like a missing file.
    const QString ruta = archivos::rutaDentro(s.ZUVGLvCarpetaArchivo, archivo);
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile()) {
        ui::Mensajes::informar(ventana(),
                               "No se encontró el documento adjunto que intenta abrir.\r\n\r\n" +
                                   s.ZUVGLvCarpetaArchivo + archivo,
                               ui::IconoMensaje::Critico);
        return;
    }
    // The type is tested on the stored name too, because what follows hands the file to whatever
    // program the system has for it.
    if (!archivos::tipoAdjuntable(archivo)) {
        ui::Mensajes::informar(ventana(), archivos::textoTiposAdjuntables(),
                               ui::IconoMensaje::Exclamacion);
        return;
    }
    // Not modifiable: nobody may write the file the program hands out.
    QFile::Permissions permisos = QFile::permissions(ruta) & ~(QFile::ExeOwner | QFile::ExeUser |
                                                               QFile::ExeGroup | QFile::ExeOther);
    const QFile::Permissions escritura =
        QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
    // Writing needs both the option and the right to edit. A file with mode 0775 has lost its
    // execute bits by now and stands at 0664; without editing it ends at 0444. With editing, 0444
    // becomes 0644: only the owner's bit is added.
    if (s.ZUVGLvOpcAdjuntoModificar && s.ZUVGLvPermisoAdjuntosEditar)
        permisos |= QFile::WriteOwner | QFile::WriteUser;
    else
        permisos &= ~escritura;
    // If the permissions cannot be set, as when the file belongs to another account, it is not
    // opened, since it might be writable by a user who may only read.
    if (!QFile::setPermissions(ruta, permisos)) {
        ui::Mensajes::informar(ventana(),
                               "No se pudo abrir el documento adjunto.\r\n\r\n" + archivo,
                               ui::IconoMensaje::Critico);
        return;
    }
    if (!ui::plataforma().abrirDireccion(QUrl::fromLocalFile(ruta)))
        ui::Mensajes::informar(ventana(),
                               "No se encontró instalado en este computador, un programa que "
                               "permita abrir este tipo de documento adjunto\r\n\r\n" +
                                   archivo,
                               ui::IconoMensaje::Critico);
}

// One method opens and closes the rename editor, depending on whether it is hidden. The right and
// the selection are asked for only on opening, so an open editor can always be closed.
void ModuloPAC::proPAC_DocsADJ_Renombrar()
{
    FormularioPAC *f = formulario();
    ui::BotonPlano *b = f->botonAdjuntos(4);
    if (f->renombrar()->isHidden()) {
        const int fila = adjuntoSeleccionado();
        if (f->adjuntos()->filas() == 0 || fila == 0 || !data::sesion().ZUVGLvPermisoAdjuntosEditar)
            return;
        pintar(b, kRenombrarAbierto, kRenombrarTexto);
        f->renombrar()->show();
        f->renombrarTexto()->setText(f->adjuntos()->celda(fila, 1));
        f->renombrarTexto()->selectAll();
        f->renombrarTexto()->setFocus();
        return;
    }
    pintar(b, kRenombrarCerrado, kBlanco);
    f->renombrar()->hide();
    f->renombrarTexto()->clear();
}

void ModuloPAC::ModuloPAC_Form_DocsAd_BTNRenameBTN_Click()
{
    FormularioPAC *f = formulario();
    const QString texto = f->renombrarTexto()->text().trimmed();
    const int fila = adjuntoSeleccionado();
    if (texto.isEmpty() || fila == 0)
        return;
    // The same capitalised text goes to the store and to the grid, so both show one name. If
    // storing fails, the editor stays open with what was typed.
    if (proPAC_DocsADJ_SETRenombrarFN(f->adjuntos()->celda(fila, 5),
                                      core::funTextoCapitalizar(texto))) {
        f->adjuntos()->setCelda(fila, 1, core::funTextoCapitalizar(texto), kFormato);
        // The editor is open at this point, so this call closes it.
        proPAC_DocsADJ_Renombrar();
    }
}

// archivo identifies the attachment and nuevo is the visible name, without extension. The caller
// needs true before it changes the grid; on false the user has been told, except when the right is
// missing.
bool ModuloPAC::proPAC_DocsADJ_SETRenombrarFN(const QString &archivo, const QString &nuevo)
{
    const data::Sesion &s = data::sesion();
    if (!s.ZUVGLvPermisoAdjuntosEditar)
        return false;
    if (!archivos::nombrePermitido(nuevo)) {
        ui::Mensajes::informar(ventana(), QString::fromUtf8(kNombreNoPermitido),
                               ui::IconoMensaje::Exclamacion);
        return false;
    }
    adjuntos::Repositorio repo(s.ZUVGLvConexionDatos, s.ZUVGLvCarpetaArchivo);
    const std::optional<bool> usado = repo.nombreUsado(s.ZUVGLvPacienteNoHistoria, nuevo, archivo);
    // The value is tested before it is read, so a store that did not answer is not reported as a
    // name already taken.
    if (usado && *usado) {
        ui::Mensajes::informar(ventana(),
                               "Ya existe un documento adjunto con ese nombre. Por favor use otro",
                               ui::IconoMensaje::Exclamacion);
        return false;
    }
    // A failed look-up and a failed rename are reported alike from repo.error(). Without an answer
    // to the look-up the rename is not tried.
    if (!usado || !repo.renombrar(s.ZUVGLvPacienteNoHistoria, archivo, nuevo)) {
        core::proErrorRegistrar(repo.error(), kModulo, "proPAC_DocsADJ_SETRenombrarFN", ventana(),
                                true);
        return false;
    }
    return true;
}

void ModuloPAC::proPAC_DocsADJ_Eliminar()
{
    const data::Sesion &s = data::sesion();
    const int fila = adjuntoSeleccionado();
    if (!s.ZUVGLvOpcAdjuntoEliminar || !s.ZUVGLvPermisoAdjuntosEliminar || fila == 0)
        return;
    ui::Rejilla *grid = m_form->adjuntos();
    const QString nombre = grid->celda(fila, 1);
    if (!ui::Mensajes::preguntar(ventana(), "¿Desea eliminar el documento adjunto '" + nombre + "'",
                                 ui::IconoMensaje::Exclamacion))
        return;
    adjuntos::Repositorio repo(s.ZUVGLvConexionDatos, s.ZUVGLvCarpetaArchivo);
    if (!repo.eliminar(s.ZUVGLvPacienteNoHistoria, grid->celda(fila, 5))) {
        // A locked file is an everyday case that the user can solve by closing it, so it gets a
        // plain message and no entry in the error register. In both cases the row stays in the
        // grid.
        if (repo.archivoBloqueado())
            ui::Mensajes::informar(
                ventana(), "No se pudo eliminar el documento adjunto; es posible que esté abierto",
                ui::IconoMensaje::Exclamacion);
        else
            core::proErrorRegistrar(repo.error(), kModulo, "proPAC_DocsADJ_Eliminar", ventana(),
                                    true);
        return;
    }
    // removeRow counts from 0 and the selected row from 1: the third row is removed as 2.
    grid->removeRow(fila - 1);
    grid->limpiarSeleccion();
    // This comes after clearing the selection, because a selection signal sent by that would
    // switch the buttons on again.
    ponerBotonesAdjuntos(false);
}

} // namespace patients
