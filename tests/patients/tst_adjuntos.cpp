#include "core/RegistroAusente.h"
#include "core/Servicios.h"
#include "data/Bd.h"
#include "data/LecturaArchivo.h"
#include "data/Sesion.h"
#include "fixtures/ArchivosHostiles.h"
#include "fixtures/CajasReales.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/ManosPrincipal.h"
#include "fixtures/OtraEstacion.h"
#include "fixtures/SinPermisos.h"
#include "patients/AdjuntosPaciente.h"
#include "patients/ArchivosPaciente.h"
#include "patients/ModuloPrueba.h"
#include "patients/VentanaFalsa.h"
#include "ui/BotonPlano.h"
#include "ui/Rejilla.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace patients;

namespace
{

// Compared character by character with the prompt shown, line breaks included, so a change to the
// wording in the module has to be made here as well.
const char *const kPrompt =
    "El documento ha adjuntar al parecer ya existe o su nombre es igual al de otro documento. "
    "Verifique que el documento ha adjuntar no exista y que su nombre no sea igual a otro.\r\n\r\n"
    "Si el documento es correcto, cambie su nombre en la casilla inferior y haga clic en "
    "'Aceptar'.\r\n\r\n* Máximo 30 caracteres y no utilizar: | < \\ / > : ? * ''";
const char *const kTipos =
    "Solo se pueden adjuntar documentos xls, xlsx, doc, docx, pdf, jpg, jpeg, png o bmp";

// A short write counts as failure too. Opening for writing truncates, so an earlier file of the
// same name is replaced.
bool escribir(const QString &ruta, const QByteArray &contenido)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(contenido) == contenido.size();
}

// An unreadable file and an empty one both give an empty array, which is why callers compare with
// contents that are not empty.
QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstAdjuntos : public QObject
{
    Q_OBJECT

    ClinicaPrueba *m_clinica = nullptr;
    // Declared before the substitution that points to it, so on destruction the substitution ends
    // first. It is optional because it must start in initTestCase() and not when the test object
    // is built.
    VentanaFalsa m_ventana;
    std::optional<core::Sustitucion<core::VentanaAPP>> m_enLugarDeLaVentana;
    // The four folders have separate parts: the store that receives the copies, the root of the
    // template browser, the files offered for attaching, and a place outside the others that links
    // point to.
    QTemporaryDir m_archivo;
    QTemporaryDir m_plantillas;
    QTemporaryDir m_fuentes;
    QTemporaryDir m_fuera;

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }
    // Looked up on each call and not kept, because the module can build its form again, and a
    // stored reference would then point to the old grid.
    ui::Rejilla &grid() { return *form().adjuntos(); }

    // The attached files of 0457 in the store: display name -> stored name.
    QMap<QString, QString> filas()
    {
        // Read from the database and not from the grid, so that a test can tell a stored row from
        // a listed one. Names are matched here with their exact case.
        QMap<QString, QString> m;
        const data::ResultadoBd r = data::Bd::consultar(
            m_clinica->cadenaDatos(),
            "SELECT Nombre, Archivo FROM DocumentosAdjuntos WHERE NoHistoria = ?", {"0457"});
        for (const QSqlRecord &f : r.filas)
            m.insert(f.value(0).toString(), f.value(1).toString());
        return m;
    }

    int filaDe(const QString &nombre)
    {
        // Grid rows count from 1, which leaves 0 free to mean "not listed". Column 1 holds the
        // display name and column 5 the stored file name.
        for (int n = 1; n <= grid().filas(); ++n)
            if (grid().celda(n, 1) == nombre)
                return n;
        return 0;
    }

    // Adds a file through the "Agregar archivo" button.
    void agregar(const QString &ruta)
    {
        // The answer must be queued before the click, since the click runs the whole operation,
        // file choice included, before it returns.
        plataforma().archivos.enqueue(ruta);
        form().botonAdjuntos(2)->click();
    }

    // A file of its own, attached through the button, for a test that must
    // not lean on what an earlier test left: its display name, unique in the run.
    QString adjuntoPropio(const QString &base)
    {
        // One counter serves every base name and data row, so no two calls give the same name in a
        // run. An empty result means the file was not written or not stored; callers check for it.
        static int cuenta = 0;
        const QString nombre = QString("%1 %2").arg(base).arg(++cuenta);
        const QString ruta = m_fuentes.filePath(nombre + ".pdf");
        if (!escribir(ruta, "%PDF-1.4 " + nombre.toUtf8()))
            return QString();
        agregar(ruta);
        // Attaching may leave messages or opened addresses behind. They are dropped here so that
        // the test sees just what its own steps cause.
        plataforma().mensajes.clear();
        plataforma().direcciones.clear();
        return filas().contains(nombre) ? nombre : QString();
    }

    void sesion()
    {
        // Every right is granted after the reset, so a test needs to switch off only the one it is
        // about, and the next init() grants it again.
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Ana";
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvConexionReferencia = m_clinica->cadenaReferencia();
        s.ZUVGLvSesionFecha = QDate(2024, 3, 5);
        // The closing slash is part of the setting: paths are made by joining folder and file
        // name, as the message expected in abrirUnArchivoQueFalta() shows.
        s.ZUVGLvCarpetaArchivo = m_archivo.path() + "/";
        s.ZUVGLvCarpetaPlantillas = m_plantillas.path() + "/";
        s.ZUVGLvPacientesFormatoEdad = "Años";
        s.ZUVGLvPermisoPacientesEditar = true;
        s.ZUVGLvPermisoAdjuntosAcceso = true;
        s.ZUVGLvPermisoAdjuntosCrear = true;
        s.ZUVGLvPermisoAdjuntosEditar = true;
        s.ZUVGLvPermisoAdjuntosEliminar = true;
        // Deleting depends on this option as well as on the permission above;
        // sinDerechoNoSeElimina() switches off the option alone and finds the button disabled.
        s.ZUVGLvOpcAdjuntoEliminar = true;
        s.ZUVGLvPacienteNoHistoria = "0457";
        s.ZUVGLvPacienteNombre = "Luz Adjunto";
    }

    void mostrar()
    {
        // Looks the patient up by identification number and not by history number. Process 2 is
        // the state in which attachments can be added; with 1 the buttons refuse.
        mod().proPAC_FormDatos_Mostrar("NoIdentificacion", "4570");
        QCOMPARE(mod().ZUVPACvFormDatosProceso(), 2);
    }

private Q_SLOTS:
    // The stored name carries the number as file names carry it: unchanged
    // when it holds nothing a file name refuses.
    void nombreDelArchivo()
    {
        // The moment is written as day, month, two-digit year, hour, minute and second: 5 March
        // 2024 at 09:07:01 becomes 050324090701.
        const QDateTime momento(QDate(2024, 3, 5), QTime(9, 7, 1));
        QCOMPARE(patients::archivos::nombreAdjunto("0457", momento, "Informe.pdf"),
                 QString("0457DA050324090701 - Informe.pdf"));
        const QString corchetes = patients::archivos::nombreAdjunto("H[1]", momento, "a.pdf");
        // Brackets are percent-encoded, "[" as %5B and "]" as %5D, and the name that results must
        // still be accepted as a path inside the store folder.
        QCOMPARE(corchetes, QString("H%5B1%5DDA050324090701 - a.pdf"));
        QVERIFY(!patients::archivos::rutaDentro(m_archivo.path() + "/", corchetes).isEmpty());
    }

    void initTestCase()
    {
        m_clinica = new ClinicaPrueba;
        QVERIFY(m_clinica->valida());
        m_enLugarDeLaVentana.emplace(&m_ventana);
        m_ventana.alojar();
        QVERIFY(m_clinica->agregarPaciente("0457", "Luz Adjunto", "4570"));
        QVERIFY(escribir(m_fuentes.filePath("Informe.final.pdf"), "%PDF-1.4 informe"));
        // The same name in other letters but with other contents, so the repeated-name test can
        // tell from the bytes which file was copied. Both can exist side by side only where the
        // file system respects case.
        QVERIFY(escribir(m_fuentes.filePath("informe.FINAL.pdf"), "%PDF-1.4 otro"));
        QVERIFY(escribir(m_fuentes.filePath("run.desktop"), "[Desktop Entry]\nExec=sh\n"));
        // The source is made executable on purpose; agregarCopiaYRegistra() checks that the copy
        // is not.
        QVERIFY(QFile::setPermissions(m_fuentes.filePath("Informe.final.pdf"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The session comes before the start of the module, which reads options from it, such as
        // the one behind the notice about documents that cannot be modified.
        sesion();
        mod().proPAC_UI_Iniciar();
    }
    void cleanupTestCase()
    {
        // The widgets go while the clinic they work with still exists.
        m_ventana.raiz.reset();
        delete m_clinica;
    }
    void init()
    {
        sesion();
        // Answers a test queued but did not use would be taken by the next test's dialogs, so the
        // queues are emptied as well as the records.
        plataforma().mensajes.clear();
        plataforma().respuestas.clear();
        plataforma().archivos.clear();
        plataforma().entradas.clear();
        plataforma().preguntasTexto.clear();
        plataforma().direcciones.clear();
        // unTipoSinPrograma() makes the platform refuse to open files; without this line later
        // tests would inherit that.
        plataforma().abrirAcepta = true;
        mostrar();
        // Files missing from the folder were announced while listing.
        plataforma().mensajes.clear();
    }

    void avisoDeDocumentosNoModificables()
    {
        data::sesion().ZUVGLvOpcAdjuntoModificar = true;
        // The notice follows the option only when the module is started again, hence the call
        // after each change. isHidden() is used because isVisible() is also false while the window
        // itself is not shown.
        mod().proPAC_UI_Iniciar();
        QVERIFY(form().avisoAdjuntos()->isHidden());
        data::sesion().ZUVGLvOpcAdjuntoModificar = false;
        mod().proPAC_UI_Iniciar();
        QVERIFY(!form().avisoAdjuntos()->isHidden());
        QCOMPARE(form().avisoAdjuntos()->text(),
                 QString("Los documentos NO PUEDEN ser modificados. Al abrirlos, cualquier "
                         "cambio que realice NO SE CONSERVARÁ documento."));
    }

    void agregarCopiaYRegistra()
    {
        // A second of slack on either side allows for a stored time that has lost its fraction of
        // a second.
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        agregar(m_fuentes.filePath("Informe.final.pdf"));
        QCOMPARE(plataforma().textos(), QStringList());
        const QString archivo = filas().value("Informe.final");
        // The inner dot shows that only the last suffix is taken off for the display name:
        // "Informe.final.pdf" is listed as "Informe.final", while the stored name keeps the whole.
        QVERIFY(QRegularExpression("^0457DA\\d{12} - Informe\\.final\\.pdf$")
                    .match(archivo)
                    .hasMatch());
        const QString copia = m_archivo.filePath(archivo);
        QCOMPARE(leer(copia), QByteArray("%PDF-1.4 informe"));
        QVERIFY(!(QFile::permissions(copia) &
                  (QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther)));
        // The moment is stored as a date and time, and the row is listed.
        const data::ResultadoBd r = data::Bd::consultar(
            m_clinica->cadenaDatos(),
            "SELECT RegistroFecha, RegistroUsuario FROM DocumentosAdjuntos WHERE Archivo = ?",
            {archivo});
        const QDateTime guardado = adjuntos::momentoGuardado(r.valor(0, "RegistroFecha"));
        QVERIFY(guardado >= antes && guardado <= QDateTime::currentDateTime().addSecs(1));
        QCOMPARE(r.valor(0, "RegistroUsuario").toString(), QString("Ana"));
        const int n = filaDe("Informe.final");
        QVERIFY(n > 0);
        QCOMPARE(grid().celda(n, 5), archivo);
        QCOMPARE(grid().celda(n, 3), QString("Ana"));
        // Nothing is opened after adding unless ZUVGLvOpcAdjuntoAbrirAgregado is set, and the
        // session reset leaves that option off.
        QVERIFY(plataforma().direcciones.isEmpty());
    }

    void unNombreRepetidoSePreguntaDeNuevo()
    {
        // Lets the test run alone: the name it wants repeated is attached here if
        // agregarCopiaYRegistra() has not done so.
        if (!filas().contains("Informe.final")) {
            agregar(m_fuentes.filePath("Informe.final.pdf"));
            plataforma().mensajes.clear();
        }
        // Another case, a name that leaves the folder, then a free name.
        plataforma().entradas << "../x"
                              << "  Informe segundo  ";
        agregar(m_fuentes.filePath("informe.FINAL.pdf"));
        // Two prompts: "informe.FINAL" clashes with "Informe.final" despite its case, then "../x"
        // is refused and offered back for correction. The third name is free and is stored without
        // its outer blanks.
        QCOMPARE(plataforma().preguntasTexto.size(), 2);
        QCOMPARE(plataforma().preguntasTexto.at(0).titulo, QString("Documento adjunto ya existe"));
        QCOMPARE(plataforma().preguntasTexto.at(0).texto, QString::fromUtf8(kPrompt));
        QCOMPARE(plataforma().preguntasTexto.at(0).propuesta, QString("informe.FINAL"));
        QCOMPARE(plataforma().preguntasTexto.at(1).propuesta, QString("../x"));
        const QString archivo = filas().value("Informe segundo");
        QVERIFY(archivo.endsWith(" - Informe segundo.pdf"));
        QCOMPARE(leer(m_archivo.filePath(archivo)), QByteArray("%PDF-1.4 otro"));
        QVERIFY(!QFile::exists(m_archivo.path() + "/../x.pdf"));
    }

    // A name refused for its characters says why; one too long for the
    // stored file name is asked again instead of failing the copy.
    void nombresRechazadosDicenPorQue()
    {
        plataforma().mensajes.clear();
        plataforma().entradas << "../x"
                              << "Corto";
        // Chosen to fit as a source but not as a copy: 240 letters and ".pdf" make 244 characters,
        // and the prefix "0457DA", twelve digits and " - " add 21, giving 265 where common file
        // systems allow 255.
        const QString largo = QString(240, QLatin1Char('l'));
        QVERIFY(escribir(m_fuentes.filePath(largo + ".pdf"), "%PDF-1.4 largo"));
        agregar(m_fuentes.filePath(largo + ".pdf"));
        QCOMPARE(plataforma().preguntasTexto.size(), 2);
        // The order follows the attempts: the file's own name is too long, then "../x" has refused
        // characters, then "Corto" passes without a message.
        QCOMPARE(plataforma().textos(),
                 (QStringList{"El nombre del documento es demasiado largo; escriba uno más corto.",
                              "El nombre no puede contener / \\ : * ? \" < > |, '..' ni "
                              "caracteres de control"}));
        const QString archivo = filas().value("Corto");
        QVERIFY(archivo.endsWith(" - Corto.pdf"));
        QCOMPARE(leer(m_archivo.filePath(archivo)), QByteArray("%PDF-1.4 largo"));
    }

    void cancelarNoGuardaNada()
    {
        // A row whose file is missing still holds its name.
        QVERIFY(m_clinica->ejecutar("INSERT INTO DocumentosAdjuntos (NoHistoria, Nombre, Archivo) "
                                    "VALUES (?, ?, ?)",
                                    {"0457", "perdido", "0457DA000000000000 - perdido.pdf"}));
        QVERIFY(escribir(m_fuentes.filePath("PERDIDO.pdf"), "x"));
        // Counted before the attempt, so that a copy made ahead of the name prompt and left behind
        // after cancelling would show up.
        const int antes = QDir(m_archivo.path()).count();
        plataforma().mensajes.clear();
        agregar(m_fuentes.filePath("PERDIDO.pdf"));
        // No answer was queued, and the prompt then counts as cancelled. The name clashes with
        // "perdido" although that row has no file, because names are compared with the stored rows
        // and not with the folder.
        QCOMPARE(plataforma().preguntasTexto.size(), 1);
        QVERIFY(!filas().contains("PERDIDO"));
        QCOMPARE(QDir(m_archivo.path()).count(), antes);
    }

    // Every file the copy would refuse is told in one plain warning that
    // names it and says why, before any name is asked for, and nothing is
    // stored or copied; the error window never comes. Ordinary files beside
    // them are still attached.
    void adjuntoQueNoSeCopia_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("motivo"); // "" for a file that is attached
        QTest::newRow("vacío") << "vacio"
                               << "está vacío: no hay nada que copiar";
        // These rows carry the number of their class as text, while the others carry a word. The
        // test tells them apart by whether the text converts to a number.
        for (const hostiles::Fila &f : hostiles::filas())
            QTest::newRow(f.nombre) << QString::number(int(f.clase)) << QString::fromUtf8(f.motivo);
        QTest::newRow("sin permiso de lectura") << "sinpermiso"
                                                << "No hay permiso para leer el archivo";
        QTest::newRow("un byte") << "byte"
                                 << "";
        QTest::newRow("documento") << "pdf"
                                   << "";
        QTest::newRow("enlace a un documento") << "enlace"
                                               << "";
    }
    void adjuntoQueNoSeCopia()
    {
        QFETCH(QString, clase);
        QFETCH(QString, motivo);
        static int cuenta = 0;
        const QString nombre = QString("%1 %2").arg(clase).arg(++cuenta);
        const QString ruta = m_fuentes.filePath(nombre + ".pdf");
        const QByteArray contenido = "%PDF-1.4 " + nombre.toUtf8();
        bool hostil = false;
        // toInt() sets the flag to true only for the numbered classes; for a word such as "vacio"
        // it is false and the branches below decide.
        const int numero = clase.toInt(&hostil);
        if (hostil) {
            QVERIFY(hostiles::crear(hostiles::Clase(numero), ruta, data::Lectura::kAdjunto));
        } else if (clase == "vacio") {
            QVERIFY(escribir(ruta, QByteArray()));
        } else if (clase == "byte") {
            // One byte is the smallest content that is still attached, the neighbour of the empty
            // file that is refused.
            QVERIFY(escribir(ruta, "x"));
        } else if (clase == "enlace") {
            // The document lies outside the source folder and just the link is offered. The copy
            // must hold the document's bytes, as the comparison further down checks.
            QVERIFY(escribir(m_fuera.filePath(nombre + ".pdf"), contenido));
            QVERIFY(QFile::link(m_fuera.filePath(nombre + ".pdf"), ruta));
        } else {
            QVERIFY(escribir(ruta, contenido));
        }
        // The names are compared and not merely counted, so a partial copy left under any name
        // would be noticed.
        const QStringList copiasAntes = QDir(m_archivo.path()).entryList(QDir::AllEntries);
        const int erroresAntes = m_clinica->erroresMostrados().size();
        m_ventana.raiz->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_ventana.raiz.get()));
        ui::BotonPlano *boton = form().botonAdjuntos(2);
        QVERIFY(boton->isVisible());
        plataforma().archivos.enqueue(ruta);
        {
            // Lives for this block only, so the click runs under it and the checks afterwards do
            // not. The unreadable file is written inside the block and loses its permission just
            // before the click.
            const sinpermisos::Lectura comoCualquiera;
            if (clase == "sinpermiso")
                QVERIFY(escribir(ruta, contenido) && sinpermisos::quitar(ruta));
            QTest::mouseClick(boton, Qt::LeftButton, {}, boton->rect().center());
        }
        QCOMPARE(m_clinica->erroresMostrados().size(), erroresAntes);
        // No reason means the file must be attached: no message, a row in the store, the same
        // bytes in the copy and a row in the grid.
        if (motivo.isEmpty()) {
            QCOMPARE(plataforma().textos(), QStringList());
            const QString copia = filas().value(nombre);
            QVERIFY2(!copia.isEmpty(), qPrintable(nombre));
            QCOMPARE(leer(m_archivo.filePath(copia)),
                     clase == "byte" ? QByteArray("x") : contenido);
            QVERIFY(filaDe(nombre) > 0);
            return;
        }
        QCOMPARE(plataforma().mensajes.size(), 1);
        const ui::Mensaje m = plataforma().mensajes.first().mensaje;
        QCOMPARE(m.icono, ui::IconoMensaje::Exclamacion);
        QVERIFY2(m.texto.contains(ruta) && m.texto.contains(motivo), qPrintable(m.texto));
        // No name prompt came up, so the file was judged before the user was asked for anything.
        QVERIFY(plataforma().preguntasTexto.isEmpty());
        QVERIFY(!filas().contains(nombre));
        QCOMPARE(filaDe(nombre), 0);
        QCOMPARE(QDir(m_archivo.path()).entryList(QDir::AllEntries), copiasAntes);
    }

    void tiposNoPermitidos()
    {
        const int antes = filas().size();
        // The suffix decides here: the refusal must leave both the table and the folder without a
        // trace of the file.
        agregar(m_fuentes.filePath("run.desktop"));
        QCOMPARE(plataforma().textos(), QStringList{kTipos});
        QCOMPARE(filas().size(), antes);
        QVERIFY(QDir(m_archivo.path()).entryList({"*run.desktop"}).isEmpty());
    }

    void sinPacienteGuardadoNoSeAgrega()
    {
        // Sets back the state that mostrar() reached, so the module behaves as if no saved patient
        // were shown. Both the add and the template button must refuse with the same text, and the
        // browser must stay closed.
        mod().fijarFormDatosProceso(1);
        form().botonAdjuntos(2)->click();
        form().botonAdjuntos(1)->click();
        const QString texto = "La operación que intenta realizar no podrá ser realizada. No se ha "
                              "seleccionado paciente o su información no ha sido complementada.";
        QCOMPARE(plataforma().textos(), QStringList({texto, texto}));
        QVERIFY(form().plantillas()->isHidden());
    }

    void elNavegadorNoSaleDePlantillas()
    {
        QDir raiz(m_plantillas.path());
        QVERIFY(raiz.mkpath("sub"));
        QVERIFY(escribir(raiz.filePath("a.pdf"), "a"));
        QVERIFY(escribir(raiz.filePath("report.txt"), "r"));
        QVERIFY(escribir(raiz.filePath("sub/b.docx"), "b"));
        QVERIFY(escribir(m_fuera.filePath("secreto.pdf"), "s"));
        // Two links lead out of the template root, one to a folder and one to a file, and a third
        // leads to a folder inside it. Only the third may be listed.
        QVERIFY(QFile::link(m_fuera.path(), raiz.filePath("fuera")));
        QVERIFY(QFile::link(m_fuera.filePath("secreto.pdf"), raiz.filePath("fuera.pdf")));
        QVERIFY(QFile::link(raiz.filePath("sub"), raiz.filePath("atajo")));

        form().botonAdjuntos(1)->click();
        QVERIFY(!form().plantillas()->isHidden());
        ui::Rejilla &p = *form().plantillasLista();
        // Writes each row as name and kind, where the second column is 1 for a folder, 2 for a
        // file and 0 for the way up.
        const auto listado = [&p] {
            QStringList l;
            for (int n = 1; n <= p.filas(); ++n)
                l << p.celda(n, 1) + ":" + p.celda(n, 2);
            return l;
        };
        // Folders come before files. Missing from the list are report.txt, whose type cannot be
        // attached, and the two links that lead outside.
        QCOMPARE(listado(), QStringList({"atajo:1", "sub:1", "a.pdf:2"}));

        // The double-click procedure works on the selected row, so the row is chosen first. Row 2
        // is "sub", and its listing ends with the way back up.
        p.setFilaSeleccionada(2);
        mod().ModuloPAC_Form_DocsAd_PlantillasLST_DblClick();
        QCOMPARE(listado(), QStringList({"b.docx:2", "Ir a carpeta anterior:0"}));
        // Every row shows its icon, the way up as well.
        for (int n = 1; n <= p.filas(); ++n)
            QVERIFY2(!p.iconoPropio(n, 1).isNull(), qPrintable(p.celda(n, 1)));
        p.setFilaSeleccionada(2);
        mod().ModuloPAC_Form_DocsAd_PlantillasLST_DblClick();
        QCOMPARE(listado(), QStringList({"atajo:1", "sub:1", "a.pdf:2"}));
        // A folder outside the root is never entered.
        mod().proPAC_DocsADJ_PlantillasCargar(m_fuera.path() + "/");
        QCOMPARE(listado(), QStringList({"atajo:1", "sub:1", "a.pdf:2"}));

        // Row 3 is a file: choosing it attaches it to the patient under the name "a" and closes
        // the browser.
        p.setFilaSeleccionada(3);
        mod().ModuloPAC_Form_DocsAd_PlantillasLST_DblClick();
        QVERIFY(form().plantillas()->isHidden());
        QVERIFY(filas().contains("a"));
    }

    // The list of attached files fits its frame at any width of the window:
    // it never scrolls sideways, and the name takes what the other columns
    // leave.
    void laListaCabeEnSuMarco_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::newRow("1100") << 1100;
        QTest::newRow("1366") << 1366;
        QTest::newRow("1600") << 1600;
    }
    void laListaCabeEnSuMarco()
    {
        QFETCH(int, ancho);
        QVERIFY(!adjuntoPropio("Ancho").isEmpty());
        QWidget *raiz = m_ventana.raiz.get();
        // The window is shared by the tests, so its size is kept here and put back at the end.
        const QSize antes = raiz->size();
        raiz->resize(ancho, 700);
        raiz->show();
        QVERIFY(QTest::qWaitForWindowExposed(raiz));
        ui::Rejilla &g = grid();
        QTRY_VERIFY(g.isVisible());
        // Column widths follow the new size through events; measured earlier, they could still be
        // those of the old width.
        QCoreApplication::processEvents();
        QVERIFY2(
            g.horizontalHeader()->length() <= g.viewport()->width(),
            qPrintable(
                QString("%1 > %2").arg(g.horizontalHeader()->length()).arg(g.viewport()->width())));
        QVERIFY(!g.horizontalScrollBar()->isVisible());
        // celda() counts columns from 1 but columnWidth() from 0, so the name is column 0 here.
        // The other three are fixed at 480 pixels together, and the name takes what is left.
        QCOMPARE(g.columnWidth(1), 170);
        QCOMPARE(g.columnWidth(2), 180);
        QCOMPARE(g.columnWidth(3), 130);
        QVERIFY(g.columnWidth(0) > 100);
        raiz->hide();
        raiz->resize(antes);
    }

    // Clicked on screen, "Insertar plantilla" opens the browser in front of
    // the page above the buttons, its left edge at the button's and its bottom
    // edge at the button's top, as wide as the list of attached files and 3000
    // twips high; its one column spans the grid, so a long name shows whole.
    void elNavegadorSeAbreSobreLosBotones()
    {
        const QString largo = "consentimiento informado de cirugía.pdf";
        QVERIFY(escribir(QDir(m_plantillas.path()).filePath(largo), "c"));
        mostrar();
        m_ventana.raiz->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_ventana.raiz.get()));
        // Brings the buttons into view. The childAt() check that follows proves that a click at
        // the button's centre would reach it and not something lying over it.
        form().desplazamiento()->setValue(100);
        ui::BotonPlano *boton = form().botonAdjuntos(1);
        QWidget *raiz = m_ventana.raiz.get();
        const QPoint centro = boton->mapTo(raiz, boton->rect().center());
        QCOMPARE(raiz->childAt(centro), static_cast<QWidget *>(boton));
        QTest::mouseClick(boton, Qt::LeftButton, {}, boton->rect().center());

        QFrame *navegador = form().plantillas();
        QVERIFY(navegador->isVisible());
        const QRect r(navegador->mapTo(raiz, QPoint(0, 0)), navegador->size());
        const QPoint b = boton->mapTo(raiz, QPoint(0, 0));
        QCOMPARE(r.left(), b.x());
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height, so
        // the button's top edge is expected one pixel further down. right() counts alike, hence
        // the width less one below.
        QCOMPARE(r.bottom() + 1, b.y());
        QCOMPARE(r.height(), ui::Twips::aPixeles(3000));
        QFrame *lista = form().marcoAdjuntos();
        QCOMPARE(r.right(), lista->mapTo(raiz, QPoint(lista->width() - 1, 0)).x());
        // In front of whatever the page holds there.
        QVERIFY(navegador->isAncestorOf(raiz->childAt(r.center())));

        ui::Rejilla *grid = form().plantillasLista();
        QCOMPARE(grid->columnWidth(0), grid->viewport()->width());
        int fila = 0;
        for (int n = 1; n <= grid->filas(); ++n)
            if (grid->celda(n, 1) == largo)
                fila = n;
        QVERIFY(fila > 0);
        // The model counts rows from 0 and the grid's own functions from 1.
        const QRect celda = grid->visualRect(grid->model()->index(fila - 1, 0));
        // The cell has to hold the icon beside the text, so the width of the name alone would not
        // be enough.
        QVERIFY(celda.width() >
                grid->fontMetrics().horizontalAdvance(largo) + grid->iconSize().width() + 8);
        QTest::keyClick(grid, Qt::Key_Escape);
        QVERIFY(navegador->isHidden());
        m_ventana.raiz->hide();
        // Removed because the browser tests compare the whole listing, and one more template would
        // change it.
        QVERIFY(QFile::remove(QDir(m_plantillas.path()).filePath(largo)));
    }

    void sinCarpetaPlantillas()
    {
        // A folder that does not exist stands for a main computer out of reach. The browser must
        // stay closed; init() sets the real folder again.
        data::sesion().ZUVGLvCarpetaPlantillas = m_plantillas.filePath("no-existe") + "/";
        form().botonAdjuntos(1)->click();
        QCOMPARE(plataforma().textos(),
                 QStringList{"La operación que intenta realizar no podrá ser realizada. No se "
                             "tiene acceso a la carpeta 'Plantillas' del computador principal."});
        QVERIFY(form().plantillas()->isHidden());
    }

    void abrirSinPoderModificar_data()
    {
        QTest::addColumn<bool>("modificar");
        QTest::addColumn<bool>("escribible");
        QTest::newRow("no modificables") << false << false;
        QTest::newRow("modificables") << true << true;
    }
    void abrirSinPoderModificar()
    {
        QFETCH(bool, modificar);
        QFETCH(bool, escribible);
        // Set before the file is attached, so the option is in force for both the copy and the
        // opening.
        data::sesion().ZUVGLvOpcAdjuntoModificar = modificar;
        const QString propio = adjuntoPropio("Abrir");
        QVERIFY(!propio.isEmpty());
        const int n = filaDe(propio);
        QVERIFY(n > 0);
        grid().setFilaSeleccionada(n);
        // Selecting the row is what enables the button; a click on a disabled button would do
        // nothing and the test would prove nothing.
        QVERIFY(form().botonAdjuntos(3)->isEnabled());
        form().botonAdjuntos(3)->click();
        const QString ruta = m_archivo.filePath(grid().celda(n, 5));
        // One address, that of the copy in the store and not that of the source file.
        QCOMPARE(plataforma().direcciones, QList<QUrl>{QUrl::fromLocalFile(ruta)});
        // The mode bits themselves: a superuser may write whatever they say.
        QCOMPARE(bool(QFile::permissions(ruta) &
                      (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)),
                 escribible);
    }

    void unTipoSinPrograma()
    {
        const QString propio = adjuntoPropio("Sin programa");
        QVERIFY(!propio.isEmpty());
        const int n = filaDe(propio);
        QVERIFY(n > 0);
        // Makes the platform report that it could not open the file. The message then names the
        // stored file and not the display name.
        plataforma().abrirAcepta = false;
        grid().setFilaSeleccionada(n);
        form().botonAdjuntos(3)->click();
        QCOMPARE(plataforma().textos(),
                 QStringList{"No se encontró instalado en este computador, un programa que "
                             "permita abrir este tipo de documento adjunto\r\n\r\n" +
                             grid().celda(n, 5)});
    }

    void abrirAlAgregar()
    {
        // With this option on, adding the file opens its copy without any further click.
        data::sesion().ZUVGLvOpcAdjuntoAbrirAgregado = true;
        QVERIFY(escribir(m_fuentes.filePath("Abierto.docx"), "docx"));
        agregar(m_fuentes.filePath("Abierto.docx"));
        const QString archivo = filas().value("Abierto");
        QVERIFY(!archivo.isEmpty());
        QCOMPARE(plataforma().direcciones,
                 QList<QUrl>{QUrl::fromLocalFile(m_archivo.filePath(archivo))});
    }

    void abrirUnArchivoQueFalta()
    {
        const QString propio = adjuntoPropio("Falta");
        QVERIFY(!propio.isEmpty());
        const int n = filaDe(propio);
        QVERIFY(n > 0);
        const QString archivo = grid().celda(n, 5);
        // The file is moved aside and put back right after the click, before the checks, so a
        // failed check does not leave the store without it.
        QVERIFY(QFile::rename(m_archivo.filePath(archivo), m_archivo.filePath("aparte")));
        grid().setFilaSeleccionada(n);
        form().botonAdjuntos(3)->click();
        QVERIFY(QFile::rename(m_archivo.filePath("aparte"), m_archivo.filePath(archivo)));
        QCOMPARE(plataforma().textos(),
                 QStringList{"No se encontró el documento adjunto que intenta abrir.\r\n\r\n" +
                             m_archivo.path() + "/" + archivo});
        QVERIFY(plataforma().direcciones.isEmpty());
    }

    void renombrar()
    {
        const QString propio = adjuntoPropio("Renombrar");
        // Gives a second name to clash with; it is typed in capitals below, so the refusal shows
        // that case makes no difference.
        const QString otro = adjuntoPropio("Informe.final");
        QVERIFY(!propio.isEmpty() && !otro.isEmpty());
        const int n = filaDe(propio);
        QVERIFY(n > 0);
        const QString archivo = grid().celda(n, 5);
        grid().setFilaSeleccionada(n);
        form().botonAdjuntos(4)->click();
        QVERIFY(!form().renombrar()->isHidden());
        QCOMPARE(form().renombrarTexto()->text(), propio);
        // While the rename frame is open its button is drawn in other colours; the last line of
        // the test checks that the back colour returns once the frame closes.
        QCOMPARE(form().botonAdjuntos(4)->colorFondo(), ui::vbColor(16250356));
        QCOMPARE(form().botonAdjuntos(4)->colorTexto(), ui::vbColor(12431016));

        // Another file's name, in other letters, is refused and the frame stays.
        form().renombrarTexto()->setText(otro.toUpper());
        form().renombrarAplicar()->click();
        QCOMPARE(plataforma().textos(),
                 QStringList{"Ya existe un documento adjunto con ese nombre. Por favor use otro"});
        QVERIFY(!form().renombrar()->isHidden());
        QVERIFY(filas().contains(propio));

        // Outer blanks are dropped and the letters are set anew: "  informe de LABORATORIO " is
        // stored as "Informe de laboratorio".
        form().renombrarTexto()->setText("  informe de LABORATORIO ");
        form().renombrarAplicar()->click();
        // Renaming changes the display name only. The stored file name stays, so the file on disk
        // is not touched, and the row keeps its place in the grid.
        QCOMPARE(filas().value("Informe de laboratorio"), archivo);
        QVERIFY(!filas().contains(propio));
        QCOMPARE(grid().celda(n, 1), QString("Informe de laboratorio"));
        QVERIFY(form().renombrar()->isHidden());
        QCOMPARE(form().botonAdjuntos(4)->colorFondo(), ui::vbColor(6403197));
    }

    // The buttons that act on the chosen attachment follow the choice while
    // the list holds the focus: leaving the list disables "Abrir",
    // "Renombrar" and "Eliminar", each drawn otherwise than enabled, and a
    // click on the chosen row, which changes no choice, gives them back as
    // they were; with one attachment as with several.
    void botonesSiguenLaFilaElegida_data()
    {
        QTest::addColumn<QString>("historia");
        QTest::addColumn<int>("cantidad");
        QTest::newRow("un adjunto") << "0480" << 1;
        QTest::newRow("tres adjuntos") << "0481" << 3;
    }
    void botonesSiguenLaFilaElegida()
    {
        QFETCH(QString, historia);
        QFETCH(int, cantidad);
        // A patient of its own, because the test needs an exact number of rows and 0457 collects
        // attachments from the other tests.
        QVERIFY(m_clinica->agregarPaciente(historia, "Paciente " + historia, historia + "0"));
        data::sesion().ZUVGLvPacienteNoHistoria = historia;
        data::sesion().ZUVGLvPacienteNombre = "Paciente " + historia;
        mod().proPAC_FormDatos_Mostrar("NoIdentificacion", historia + "0");
        for (int i = 1; i <= cantidad; ++i) {
            const QString ruta =
                m_fuentes.filePath(QString("Fila %1 de %2.pdf").arg(i).arg(historia));
            QVERIFY(escribir(ruta, "%PDF-1.4 fila"));
            agregar(ruta);
        }
        QCOMPARE(plataforma().textos(), QStringList());
        QCOMPARE(grid().filas(), cantidad);

        QWidget *raiz = m_ventana.raiz.get();
        raiz->show();
        // Keyboard focus exists only in the active window, and this test is about where the focus
        // is.
        QApplication::setActiveWindow(raiz);
        QVERIFY(QTest::qWaitForWindowActive(raiz));
        const auto clicEnFila = [&](int fila) {
            ui::Rejilla &g = grid();
            const QPoint centro =
                g.viewport()->mapTo(raiz, g.visualItemRect(g.item(fila - 1, 0)).center());
            // Checks that the middle of the row is really reachable on screen; a row scrolled out
            // of view or covered would make the click land elsewhere.
            QCOMPARE(raiz->childAt(centro), g.viewport());
            manos::clicFila(&g, fila - 1);
        };
        // Buttons 3, 4 and 5 are the ones that open, rename and delete the chosen attachment.
        const auto habilitados = [] {
            QList<bool> r;
            for (int i = 3; i <= 5; ++i)
                r << form().botonAdjuntos(i)->isEnabled();
            return r;
        };
        // The face of each button where its caption leaves the back.
        const auto caras = [] {
            QList<QRgb> r;
            for (int i = 3; i <= 5; ++i)
                r << form().botonAdjuntos(i)->grab().toImage().pixel(2, 2);
            return r;
        };
        // A widget counts as on screen when it is the topmost child at its own centre, which rules
        // out one that is scrolled away or lies under another.
        const auto enPantalla = [raiz](QWidget *w) {
            return w->isVisible() && raiz->childAt(w->mapTo(raiz, w->rect().center())) == w;
        };
        // The page scrolled until the chosen row and a text item of the form
        // are both on screen.
        const int fila = cantidad;
        QLineEdit *otro = nullptr;
        // Tries one scroll position after another from the bottom up until both are visible.
        // Positions without the row are skipped, and the outer loop ends at the first one with an
        // editable text item.
        for (int v = form().desplazamiento()->maximum();
             !otro && v >= form().desplazamiento()->minimum(); --v) {
            form().desplazamiento()->setValue(v);
            QCoreApplication::processEvents();
            const QRect r = grid().visualItemRect(grid().item(fila - 1, 0));
            if (raiz->childAt(grid().viewport()->mapTo(raiz, r.center())) != grid().viewport())
                continue;
            for (int n = 1; n <= FormularioPAC::kTextos; ++n) {
                QLineEdit *e = form().itemLinea(n);
                if (e && e->isEnabled() && !e->isReadOnly() && enPantalla(e))
                    otro = e;
            }
        }
        QVERIFY(otro);

        // The row's face, a little inside its first cell.
        const auto caraFila = [this, fila] {
            const QRect r = grid().visualItemRect(grid().item(fila - 1, 0));
            return grid().viewport()->grab().toImage().pixel(r.left() + 2, r.top() + 2);
        };
        // Taken before any row is chosen, as the colour the row must return to when the list loses
        // the focus.
        const QRgb sinElegir = caraFila();

        clicEnFila(fila);
        QCOMPARE(grid().filaSeleccionada(), fila);
        QCOMPARE(habilitados(), (QList<bool>{true, true, true}));
        const QList<QRgb> habilitadas = caras();
        const QRgb elegida = caraFila();
        QVERIFY(elegida != sinElegir);

        // Leaving the list: the buttons off, the row no longer drawn chosen.
        clicComoPersona(otro);
        QVERIFY(otro->hasFocus());
        // The focus alone moved, yet the buttons go off, so their state cannot hang on the
        // selected row only.
        QCOMPARE(habilitados(), (QList<bool>{false, false, false}));
        const QList<QRgb> apagadas = caras();
        for (int i = 0; i < 3; ++i)
            QVERIFY2(apagadas.at(i) != habilitadas.at(i),
                     qPrintable(form().botonAdjuntos(i + 3)->text()));
        QCOMPARE(caraFila(), sinElegir);

        clicEnFila(fila);
        QVERIFY(grid().hasFocus());
        // The row was still the selected one, so this click brings no change of selection. The
        // buttons must come back through the focus, and the pictures taken earlier must match
        // again.
        QCOMPARE(grid().filaSeleccionada(), fila);
        QCOMPARE(habilitados(), (QList<bool>{true, true, true}));
        QCOMPARE(caras(), habilitadas);
        QCOMPARE(caraFila(), elegida);
        raiz->hide();
    }

    void eliminar()
    {
        const QString propio = adjuntoPropio("Eliminar");
        QVERIFY(!propio.isEmpty());
        const int n = filaDe(propio);
        QVERIFY(n > 0);
        const QString archivo = grid().celda(n, 5);
        grid().setFilaSeleccionada(n);
        // First answer No: the question is asked, and both the row in the table and the file in
        // the store must survive it.
        plataforma().respuestas << ui::Respuesta::No;
        form().botonAdjuntos(5)->click();
        QCOMPARE(plataforma().textos(),
                 QStringList{"¿Desea eliminar el documento adjunto '" + propio + "'"});
        QVERIFY(filas().contains(propio));
        QVERIFY(QFile::exists(m_archivo.filePath(archivo)));

        // With Yes the table row, the file and the grid row go together.
        plataforma().respuestas << ui::Respuesta::Si;
        form().botonAdjuntos(5)->click();
        QVERIFY(!filas().contains(propio));
        QVERIFY(!QFile::exists(m_archivo.filePath(archivo)));
        QCOMPARE(filaDe(propio), 0);
        // No row is chosen after the deletion, so there is nothing left for these buttons to act
        // on.
        for (int i = 3; i <= 5; ++i)
            QVERIFY(!form().botonAdjuntos(i)->isEnabled());
    }

    // Another workstation deleted the attachment after the list was read:
    // deleting or renaming it here says so and takes its row off the list,
    // without an error window. The name box of a rename stays open with the
    // name typed, as every refusal leaves it; "Aplicar"
    // again says so again, by the name the user knew, and writes nothing.
    void eliminadoEnOtraEstacion_data()
    {
        QTest::addColumn<bool>("renombrando");
        QTest::newRow("eliminar") << false;
        QTest::newRow("renombrar") << true;
    }

    void eliminadoEnOtraEstacion()
    {
        QFETCH(bool, renombrando);
        const QString propio = adjuntoPropio("Ya no");
        // A second attachment that nobody deletes, to prove that just the missing one leaves the
        // list.
        const QString queda = adjuntoPropio("Queda");
        QVERIFY(!propio.isEmpty() && !queda.isEmpty());
        const int n = filaDe(propio);
        QVERIFY(n > 0);
        const QString archivo = grid().celda(n, 5);
        grid().setFilaSeleccionada(n);
        // The name box is opened before the other station acts, so the module is holding a choice
        // that goes stale under it.
        if (renombrando) {
            form().botonAdjuntos(4)->click();
            QVERIFY(!form().renombrar()->isHidden());
        }
        QVERIFY(OtraEstacion(m_clinica->cadenaDatos())
                    .cambiar("DELETE FROM DocumentosAdjuntos WHERE Archivo = ?", {archivo}));
        const int errores = m_clinica->erroresMostrados().size();
        if (renombrando) {
            form().renombrarTexto()->setText("Otro nombre");
            form().renombrarAplicar()->click();
        } else {
            plataforma().respuestas << ui::Respuesta::Si;
            form().botonAdjuntos(5)->click();
        }
        // The last message is the one that counts, because deleting asks its question first.
        // value() gives an empty text when there are no messages, where last() must not be called
        // on an empty list.
        QCOMPARE(plataforma().textos().value(plataforma().textos().size() - 1),
                 core::textoRegistroAusente("el documento adjunto '" + propio + "'"));
        QCOMPARE(m_clinica->erroresMostrados().size(), errores);
        QCOMPARE(filaDe(propio), 0);
        QVERIFY(filaDe(queda) > 0);
        // A deletion has no box to keep; a refused rename leaves it open.
        QCOMPARE(form().renombrar()->isHidden(), !renombrando);
        for (int i = 3; i <= 5; ++i)
            QVERIFY(!form().botonAdjuntos(i)->isEnabled());
        QVERIFY(!filas().contains("Otro nombre"));
        if (!renombrando)
            return;
        QCOMPARE(form().renombrarTexto()->text(), QString("Otro nombre"));
        form().renombrarAplicar()->click();
        // The renaming path asks no question, so the two messages are the two refusals. The second
        // still uses the old display name although the row has left the grid.
        QCOMPARE(plataforma().textos().size(), 2);
        QCOMPARE(plataforma().textos().last(),
                 core::textoRegistroAusente("el documento adjunto '" + propio + "'"));
        QCOMPARE(m_clinica->erroresMostrados().size(), errores);
        QVERIFY(!form().renombrar()->isHidden());
        QCOMPARE(form().renombrarTexto()->text(), QString("Otro nombre"));
        QVERIFY(filas().contains(queda));
        QVERIFY(!filas().contains("Otro nombre"));
    }

    // The name box of "Renombrar" under a real message
    // box, which takes the window's activation (and so the focus from the
    // box): a name refused, or the attachment gone or renamed elsewhere
    // meanwhile, leaves the box open with the name typed. Renamed elsewhere,
    // the row is listed again under its new name, and the next "Aplicar"
    // renames the attachment as it now stands.
    void renombrarRechazadoConservaElNombre_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("nombre de otro adjunto") << "repetido";
        QTest::newRow("eliminado en otra estación") << "eliminado";
        QTest::newRow("renombrado en otra estación") << "renombrado";
    }

    void renombrarRechazadoConservaElNombre()
    {
        QFETCH(QString, caso);
        const QString propio = adjuntoPropio("Se renombra");
        const QString otro = adjuntoPropio("Otro adjunto");
        QVERIFY(!propio.isEmpty() && !otro.isEmpty());
        const int n = filaDe(propio);
        const QString archivo = grid().celda(n, 5);
        QWidget *raiz = m_ventana.raiz.get();
        raiz->show();
        QApplication::setActiveWindow(raiz);
        QVERIFY(QTest::qWaitForWindowActive(raiz));
        grid().setFilaSeleccionada(n);
        form().botonAdjuntos(4)->click();
        QLineEdit *caja = form().renombrarTexto();
        QVERIFY(!form().renombrar()->isHidden());
        // Opening the frame moves the focus into the box, possibly after some events, hence the
        // retrying check.
        QTRY_VERIFY(caja->hasFocus());
        // The page scrolled until "Aplicar" is on screen, for the mouse.
        ui::BotonPlano *aplicar = form().renombrarAplicar();
        const auto aLaVista = [raiz, aplicar] {
            return raiz->childAt(aplicar->mapTo(raiz, aplicar->rect().center())) == aplicar;
        };
        // Scrolls by one step at a time and stops as soon as the button is the topmost widget at
        // its centre; if that never happens, the check after the loop fails.
        for (int v = form().desplazamiento()->minimum();
             !aLaVista() && v <= form().desplazamiento()->maximum(); ++v) {
            form().desplazamiento()->setValue(v);
            QCoreApplication::processEvents();
        }
        QVERIFY(aLaVista());
        // Scrolling must not take the focus from the box, or the keys typed below would go
        // nowhere.
        QVERIFY(caja->hasFocus());
        // In the first case the name typed belongs to the other attachment; in the other two it is
        // free, and the change made by the other station is what stops it.
        const QString escrito = caso == "repetido" ? otro : QString("Informe nuevo");
        caja->selectAll();
        QTest::keyClicks(caja, escrito);
        const OtraEstacion o(m_clinica->cadenaDatos());
        // The other station acts after the box was opened and filled but before "Aplicar", so the
        // module finds out only when it writes.
        if (caso == "eliminado")
            QVERIFY(o.cambiar("DELETE FROM DocumentosAdjuntos WHERE Archivo = ?", {archivo}));
        else if (caso == "renombrado")
            QVERIFY(o.cambiar("UPDATE DocumentosAdjuntos SET Nombre = 'Cambiado allá' "
                              "WHERE Archivo = ?",
                              {archivo}));
        {
            // In this block the messages appear as real boxes, which is what moves the activation.
            // The count is read before the object goes.
            CajasReales cajas(plataforma());
            clicComoPersona(aplicar);
            QTest::qWait(100);
            QCOMPARE(cajas.mostradas(), 1);
        }
        // The main window must become active again by itself once the box has closed; this may
        // take a few events.
        QTRY_COMPARE(QApplication::activeWindow(), raiz);
        QVERIFY(!form().renombrar()->isHidden());
        QCOMPARE(caja->text(), escrito);
        // The stored name depends on the case: untouched after a clash, the new one after the
        // other station's rename. After a deletion there is no row to look for, so that case
        // passes here.
        QVERIFY(filas().contains(caso == "renombrado" ? "Cambiado allá" : propio) ||
                caso == "eliminado");
        if (caso == "renombrado") {
            QCOMPARE(plataforma().textos().last(),
                     core::textoRegistroAusente("el documento adjunto '" + propio + "'"));
            QVERIFY(filaDe("Cambiado allá") > 0);
            // Clicked again without retyping. The list now holds the attachment as the other
            // station left it, so the rename succeeds, and the stored file name shows that it is
            // the same document.
            form().renombrarAplicar()->click();
            QCOMPARE(filas().value("Informe nuevo"), archivo);
            QVERIFY(filaDe("Informe nuevo") > 0);
            QVERIFY(form().renombrar()->isHidden());
        }
        raiz->hide();
    }

    void unArchivoQueNoSeBorraConservaSuFila()
    {
        const QString propio = adjuntoPropio("No se borra");
        QVERIFY(!propio.isEmpty());
        const int n = filaDe(propio);
        QVERIFY(n > 0);
        const QString archivo = grid().celda(n, 5);
        // Something that file removal cannot take away stands in its place.
        QVERIFY(QFile::remove(m_archivo.filePath(archivo)));
        // The folder inside makes this one non-empty, so removing it as a file or as an empty
        // folder fails alike.
        QVERIFY(QDir(m_archivo.path()).mkpath(archivo + "/dentro"));
        grid().setFilaSeleccionada(n);
        plataforma().respuestas << ui::Respuesta::Si;
        form().botonAdjuntos(5)->click();
        QCOMPARE(plataforma().textos().last(),
                 QString("No se pudo eliminar el documento adjunto; es posible que esté abierto"));
        // The row must outlive the failed removal; dropped first, it would leave a file in the
        // store that no list shows.
        QCOMPARE(filas().value(propio), archivo);
        QCOMPARE(filaDe(propio), n);
    }

    void sinDerechoNoSeElimina()
    {
        const QString propio = adjuntoPropio("Sin derecho");
        QVERIFY(!propio.isEmpty());
        // Switched off before the row is chosen, because choosing it is what sets the state of the
        // buttons.
        data::sesion().ZUVGLvOpcAdjuntoEliminar = false;
        const int n = filaDe(propio);
        QVERIFY(n > 0);
        grid().setFilaSeleccionada(n);
        QVERIFY(!form().botonAdjuntos(5)->isEnabled());
        plataforma().respuestas << ui::Respuesta::Si;
        // Calls the procedure itself, past the disabled button. Yes is already queued, so had the
        // procedure asked, the deletion would have gone through; the empty message list shows that
        // it stopped before the question.
        mod().proPAC_DocsADJ_Eliminar();
        QVERIFY(plataforma().textos().isEmpty());
        QVERIFY(filas().contains(propio));
    }
};

// The slots are found through the moc output included below, which is needed there because the
// class is declared in a .cpp.
QTEST_MAIN(TstAdjuntos)
#include "tst_adjuntos.moc"
