/*
 * Opens the record-entry window through the program's own start-up and entry points, drives it
 * with clicks, keys and direct calls, and compares its widgets, its read-only state, the messages
 * shown and the database rows with what is expected. One clinic database, user, patient and
 * structure are built once for the whole run. Before every test row the entry tables are emptied
 * and the session, clock and message queues are set again; afterwards open editors are closed.
 * Answers to questions and paths for file dialogs must be queued before the action that asks for
 * them. A test that changes the structure definition has to put it back itself, since the per-row
 * reset leaves that table alone.
 */
#include "app/Programa.h"
#include "core/Lanzador.h"
#include "core/Servicios.h"
#include "core/Textos.h"
#include "data/ArchivosRecuperacion.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "documents/GuardarEntrada.h"
#include "documents/HojaPrescripcion.h"
#include "documents/PaginaCampos.h"
#include "documents/PanelImagenes.h"
#include "documents/PanelPrescripciones.h"
#include "documents/VerificarEntrada.h"
#include "editor/APLwDocumentos.h"
#include "editor/OpcionEditor.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/Dibujos.h"
#include "fixtures/DocumentosFalsos.h"
#include "fixtures/EntradaPrograma.h"
#include "fixtures/ImagenesMalas.h"
#include "fixtures/ManosPrincipal.h"
#include "fixtures/PlantillasMalas.h"
#include "images/APLwImagenes.h"
#include "images/EditorImagen.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/BarraLateral.h"
#include "mainwindow/ComponentesAPP.h"
#include "mainwindow/PacienteActual.h"
#include "structures/TablaDatos.h"
#include "ui/BarraTitulo.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Iconos.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <memory>
#include <optional>
#include <type_traits>

using namespace documents;
using editor::APLwDocumentos;

// Fails when the window's member `miembro` can be named from outside it: its
// controls and its state are its own.
#define VERIFICAR_PRIVADO(miembro)                                                                 \
    do {                                                                                           \
        const auto nombrar =                                                                       \
            [](auto *v) -> decltype(&std::remove_pointer_t<decltype(v)>::miembro) {                \
            return nullptr;                                                                        \
        };                                                                                         \
        QVERIFY2(!(std::is_invocable_v<decltype(nombrar), APLwDocumentos *>), #miembro);           \
    } while (false)

// The record-entry window as the main window opens it, through the program's
// own wiring: patient "1234" "Paciente Ejemplo", structure "EVOLUCION"
// "Evolución médica" with a short text and a number. The recovery copies are
// written down instead of kept.
class TstAPLwDocumentos : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Stands in for the recovery copies: it lists the calls it receives in llamadas, and guarda is
    // the answer it gives to a temporary save. Both are reset by init(), so a test reads just its
    // own calls.
    RecuperacionFalsa m_recuperacion;
    // Holds a pointer to m_recuperacion and must stay declared after it. Members are destroyed in
    // reverse order, so this goes before the object it points to.
    std::optional<core::Sustitucion<core::RecuperacionDocumentos>> m_enLugarDeRecuperacion;
    // One folder for the whole run, not one per test. Files written under it outlive the test that
    // wrote them, which is why tests that compare a template list first delete the templates
    // already there.
    QTemporaryDir m_raiz;
    // The fixture's own handling of modal windows (the error window).
    std::function<int(QDialog &)> m_otrasVentanas;
    bool m_confirmar = true; // the answer of the save confirmation

    // Refers into m_clinica, so it can be used only once initTestCase() has built the clinic.
    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // With proceso 1 the window starts a new entry and with 2 it shows stored entry noDocumento.
    // The value 7 used in titulo_data ends in mode 0 with no documents. The patient and the
    // structure are fixed and must match the rows made in initTestCase().
    static core::ParametrosEditor parametros(int proceso, int noDocumento = 0,
                                             const QString &plantilla = QString(),
                                             bool recuperar = false)
    {
        core::ParametrosEditor p;
        p.inProceso = proceso;
        p.inPacienteNombre = "Paciente Ejemplo";
        p.inPacienteNoKX = "1234";
        p.inDocumentoTitulo = "Evolución médica";
        p.inDocumentoNombre = "EVOLUCION";
        p.inCREANDO_DocumentoPlantilla = plantilla;
        p.inMOSTRANDO_DocumentoNo = noDocumento;
        p.inRECUPERAR = recuperar;
        return p;
    }

    // Opens an editor as the main window does; the new window, or null.
    static APLwDocumentos *abrir(const core::ParametrosEditor &p)
    {
        return entrada_programa::abrirEditor(p);
    }

    // The index is the field's position in the structure, counted across all kinds of control:
    // motivo is TXT 1, and peso is NUM 2 although it is the first number on the page. Returns null
    // when the window has no first page, as with an unknown entry.
    static QLineEdit *texto(APLwDocumentos *w, Arreglo arreglo, int i)
    {
        return w->pagina(1) ? w->pagina(1)->control<QLineEdit>(arreglo, i) : nullptr;
    }

    // Adds a field to the structure's definition only; the EVOLUCION table gets no column from it.
    // The name is used as the title too, and the top margin is twice the order, so motivo (1) sits
    // at 2 and peso (2) at 4.
    bool campo(int orden, const QString &nombre, const QString &objeto, const QString &tamano)
    {
        return m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {"EVOLUCION", orden, nombre, nombre, objeto, "1", QString::number(orden * 2), "5", "1",
             "", tamano, "ZUV5¶¶", "0", true});
    }

    // Stored entry `no` of the patient with `motivo` in its document.
    bool entradaGuardada(int no, const QString &motivo)
    {
        // An entry is spread over three tables: its header, the list of documents it holds, and
        // the row with the values. The chain stops at the first insert that fails and returns
        // false. The date, 1 March 2024, differs from the session's 15 March, and peso is left
        // unset.
        return m_clinica->ejecutar("INSERT INTO Documentos (NoHistoria, NoDocumento, "
                                   "Clasificacion, Fecha, Hora, RegistroUsuario) "
                                   "VALUES (?, ?, ?, ?, ?, ?)",
                                   {"1234", no, "", QDate(2024, 3, 1), "10:00:00", "Ana"}) &&
               m_clinica->ejecutar(
                   "INSERT INTO DocumentosC (NoHistoria, NoDocumento, Documento) VALUES (?, ?, ?)",
                   {"1234", no, "EVOLUCION"}) &&
               m_clinica->ejecutar("INSERT INTO EVOLUCION (NoHistoria, NoDocumento, "
                                   "motivo) VALUES (?, ?, ?)",
                                   {"1234", no, motivo});
    }

    // Counts what reached the database, not what the window believes it saved. A row put in by
    // entradaGuardada() counts as well, so a test that measures saving with this starts from the
    // table emptied by init().
    int filasEvolucion() const
    {
        return data::Bd::consultar(m_clinica->cadenaDatos(),
                                   "SELECT * FROM EVOLUCION WHERE NoHistoria = ?", {"1234"})
            .filas.size();
    }

    // Writes the form a template file has: the structure's name, then the field in brackets, then
    // its value, with CRLF ends and one byte per character. The file is closed when the function
    // returns, so the window can read it straight away.
    bool plantilla(const QString &nombre, const QString &motivo) const
    {
        QFile f(data::sesion().ZUVGLvCarpetaPlantillas + nombre + ".mvvpdc");
        return f.open(QIODevice::WriteOnly) &&
               f.write(("EVOLUCION\r\n[motivo]\r\n" + motivo + "\r\n").toLatin1()) > 0;
    }

    // The texts shown since init() cleared the messages, in the order they appeared. An empty list
    // is how a test proves that the user was told nothing.
    QStringList textos() { return plataforma().textos(); }

    // A picture file of `color` under the test folder; its path.
    QString imagen(const QString &nombre, const QColor &color) const
    {
        // The picture has one flat colour, so a test can recognise it by any single pixel. A
        // second call with the same name overwrites the file, and an empty string comes back when
        // saving fails.
        QImage i(40, 30, QImage::Format_RGB32);
        i.fill(color);
        const QString ruta = m_raiz.filePath(nombre + ".png");
        return i.save(ruta) ? ruta : QString();
    }

    // Exactly one of the page, the sheet in use and the picture is shown.
    static int elementosVisibles(APLwDocumentos *w)
    {
        // Returns the count and leaves the judgement to the caller, which expects 1: 0 would mean
        // an empty page, 2 two elements on top of each other. isVisibleTo(w) asks about visibility
        // inside the window, so the answer does not depend on the window itself being on screen.
        int n = ::control<QLabel>(*w, "ImagenPAG")->isVisibleTo(w) ? 1 : 0;
        for (int i = 1; i <= w->documentos(); ++i)
            n += w->pagina(i)->isVisibleTo(w) ? 1 : 0;
        for (int hoja = 1; hoja <= 2; ++hoja)
            n += ::control<HojaPrescripcion>(*w, "Formulario", hoja)->isVisibleTo(w) ? 1 : 0;
        return n;
    }

    // One pixel is 15 twips here: 1366 pixels are 20490 twips. The sizes that tests compare are
    // multiples of 15, for instance 3690 twips for 246 pixels, so the conversion back loses
    // nothing.
    static QRect twips(const QWidget *c) { return ui::Twips::dePixeles(c->geometry()); }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(app::instalarPrograma().isEmpty());
        // Done after the program has been installed, so that the object recording the calls is the
        // one in place when the editors run.
        m_enLugarDeRecuperacion.emplace(&m_recuperacion);
        // Kept before the next line replaces it, because the new handler passes other windows on
        // to this copy. Taken afterwards, it would be the new handler itself, calling itself
        // without end.
        m_otrasVentanas = plataforma().alEjecutar;
        // Runs in place of showing a modal window. The save confirmation is answered by clicking
        // one of its real buttons, chosen by the value m_confirmar has at that moment, so a test
        // can set it at any time before the save. Windows with another name go to the fixture's
        // own handler, or count as rejected when there is none.
        plataforma().alEjecutar = [this](QDialog &d) {
            if (d.objectName() != "APLwDocumentosGuardar")
                return m_otrasVentanas ? m_otrasVentanas(d) : int(QDialog::Rejected);
            // The real confirmation window, answered by its buttons.
            auto *boton =
                d.findChild<QAbstractButton *>(m_confirmar ? "BotonGuardar" : "BotonFirmaQuitar");
            // Without the button nothing is clicked and the dialog's result keeps its starting
            // value, which in Qt is 0, the same as Rejected. A missing button therefore acts as a
            // refusal and not as a hang.
            if (boton)
                boton->click();
            return d.result();
        };
        QVERIFY(m_clinica->agregarPaciente("1234", "Paciente Ejemplo", "900"));
        QVERIFY(m_clinica->agregarUsuario("Ana Pérez", "CLAVE"));
        QVERIFY(m_clinica->ejecutar("UPDATE Usuarios SET KXpreferenciaDCMostrar = ? WHERE "
                                    "Nombre = ?",
                                    {"Todos", "Ana Pérez"}));
        // The structure's heading row. Its name and title are the ones parametros() hands to the
        // window, and the field rows that follow are tied to it by the same name.
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"EVOLUCION", "Evolución médica", true}));
        QVERIFY(campo(1, "motivo", "TXTCT", "50"));
        QVERIFY(campo(2, "peso", "NUMER", "Entero (-32.768 a 32.767 )"));
        // The same two fields again, this time to create the EVOLUCION table with the program's
        // own statement builder. This list and the campo() calls above must stay in step: a field
        // that is defined but has no column makes the save fail, which cierreConGuardadoFallido()
        // brings about on purpose.
        QVector<structures::CampoRegistro> campos;
        for (const auto &[nombre, objeto, tamano] :
             {std::tuple<QString, QString, QString>{"motivo", "TXTCT", "50"},
              {"peso", "NUMER", "Entero (-32.768 a 32.767 )"}}) {
            structures::CampoRegistro c;
            c.Campo = nombre;
            c.Objeto = objeto;
            c.Tamano = tamano;
            campos << c;
        }
        data::Conexion c(m_clinica->cadenaDatos());
        QVERIFY(c.abierta());
        const structures::SentenciaTabla s =
            structures::sentenciaCrearTabla(c, "EVOLUCION", campos);
        // The builder's own error text goes into the failure message, so a refused field can be
        // told from a database that rejects the finished statement on the next line.
        QVERIFY2(s.ok, qPrintable(s.error));
        QVERIFY(c.ejecutar(s.sql).ok);
    }

    // Qt Test calls this before each data row too, not just once per test function. It clears
    // entries but not the patient, the user or the structure definition; tests that alter the
    // definition undo it with a scope guard.
    void init()
    {
        for (const char *t :
             {"EVOLUCION", "DocumentosD", "DocumentosP", "DocumentosC", "Documentos"})
            QVERIFY(m_clinica->ejecutar(QString("DELETE FROM %1").arg(t)));
        // Tests switch rights, session mode and folders in data::sesion() without putting them
        // back. They rely on this call to give the next row a fresh session dated 15 March 2024.
        QVERIFY(m_clinica->sesionDeDocumentos(QDate(2024, 3, 15), m_raiz.path()));
        // The clock agrees with the session date, at five past three in the afternoon. A test that
        // needs another moment sets it before opening the window.
        plataforma().momento = QDateTime(QDate(2024, 3, 15), QTime(15, 5));
        plataforma().mensajes.clear();
        // An answer left over in the queue would be given to the first question of the next test,
        // so the queue is emptied along with the messages.
        plataforma().respuestas.clear();
        plataforma().dialogos.clear();
        m_recuperacion.llamadas.clear();
        m_recuperacion.guarda = true;
        m_confirmar = true;
    }

    // Runs after a failed test as well, where a check has returned early and left its window open.
    // That is why tests need not close their editors, and a window that refuses to close is
    // reported here.
    void cleanup()
    {
        // Whatever a test left open goes without asking.
        QVERIFY(entrada_programa::cerrarEditores());
    }

    // ---- opening -----------------------------------------------------------

    // Other code reads the window's state through estado() and reaches its
    // controls by their object names; none of either is a public member.
    void sinMiembrosPublicos()
    {
        // Access is checked while the lambda's return type is worked out. A member that cannot be
        // reached therefore makes the lambda not invocable, where naming it directly would break
        // the build. If one of these becomes public, the lambda turns invocable and the check
        // fails with the member's name.
        VERIFICAR_PRIVADO(BotonGuardar);
        VERIFICAR_PRIVADO(PanelResumen_LBL);
        VERIFICAR_PRIVADO(ItemListTXT1);
        VERIFICAR_PRIVADO(Formulario);
        VERIFICAR_PRIVADO(panelImagenes);
        VERIFICAR_PRIVADO(PanelResumenTiempo);
        VERIFICAR_PRIVADO(seleccionPrescripciones);
        VERIFICAR_PRIVADO(ZUVDOCvMouseScroll);
        VERIFICAR_PRIVADO(ZUVDOCvTiempoMinutos);
        VERIFICAR_PRIVADO(ZUVDOCvFormDatosCambios);
        VERIFICAR_PRIVADO(ZUVDOCvFocoControl);
        // The accessor itself is what the test relies on.
        QVERIFY((std::is_same_v<decltype(std::declval<const APLwDocumentos &>().estado()),
                                const documents::EstadoEditor &>));
    }

    // The mode follows the request for 1 and 2. The value 7 stands for a request the window does
    // not know: it opens in mode 0 with no document, but still with its title.
    void titulo_data()
    {
        QTest::addColumn<int>("proceso");
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("documentos");
        QTest::newRow("nueva") << 1 << 1 << 1;
        QTest::newRow("guardada") << 2 << 2 << 1;
        QTest::newRow("otro valor") << 7 << 0 << 0;
    }
    void titulo()
    {
        QFETCH(int, proceso);
        QFETCH(int, modo);
        QFETCH(int, documentos);
        // The stored entry is there in all three rows, so the difference between them comes from
        // proceso alone and not from the data.
        QVERIFY(entradaGuardada(1, "Control"));
        APLwDocumentos *w = abrir(parametros(proceso, 1));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Paciente Ejemplo - Evolución médica"));
        QCOMPARE(::control<QLabel>(*w, "FormBarraTituloTTL")->text(),
                 QString("Paciente Ejemplo - Evolución médica"));
        QCOMPARE(w->estado().ZUVDOCvFormDatosProceso, modo);
        QCOMPARE(w->documentos(), documentos);
        // Closing deletes the window. After a successful close the pointer may be compared with
        // others but must not be followed.
        QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(w->estado().ZUVDOCvMaximizada);
        QCOMPARE(w->geometry(), QRect(plataforma().trabajo.x(), 0, plataforma().trabajo.width(),
                                      plataforma().trabajo.height()));
    }

    // Two windows may show one stored entry at the same time. They share the database row but no
    // widget or state, so closing the first must leave the second in place and usable.
    void unaEntradaDosVeces()
    {
        QVERIFY(entradaGuardada(1, "Control"));
        APLwDocumentos *a = abrir(parametros(2, 1));
        APLwDocumentos *b = abrir(parametros(2, 1));
        QVERIFY(a && b && a != b);
        QCOMPARE(entrada_programa::editoresVisibles().size(), 2);
        QCOMPARE(a->windowTitle(), b->windowTitle());
        // A stored entry's field is found among the VIEW controls, under the same index it would
        // have as a box. Looking for it as TXT would be looking for the editable form.
        const auto *vista = b->pagina(1)->control<QPlainTextEdit>(Arreglo::VIEW, 1);
        QVERIFY(vista); // a read-only view, not a box
        QCOMPARE(vista->toPlainText(), QString("Control"));
        QVERIFY(!::control<ui::BotonPlano>(*a, "BotonGuardar")->isVisible());
        a->close();
        // Retries while the event loop runs, because a window that deletes itself on closing does
        // so through a deferred deletion. The pointers are only compared, so the closed window is
        // not touched.
        QTRY_COMPARE(entrada_programa::editoresVisibles(), QList<APLwDocumentos *>{b});
    }

    // Nothing is stored under number 99. The window opens all the same, in the mode of an unknown
    // request and with empty lists, and reports neither an error nor a message.
    void entradaDesconocida()
    {
        APLwDocumentos *w = abrir(parametros(2, 99));
        QVERIFY(w);
        QCOMPARE(w->estado().ZUVDOCvFormDatosProceso, 0);
        QCOMPARE(w->documentos(), 0);
        QCOMPARE(::control<ui::Rejilla>(*w, "PanelDocumentosLST")->filas(), 0);
        QCOMPARE(::control<ui::Rejilla>(*w, "PanelPrescripcionesLST")->filas(), 0);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QVERIFY(textos().isEmpty());
        QVERIFY(w->close()); // nothing to ask
    }

    // Without the right to read clinical documents a stored entry shows nothing.
    void guardadaSinDerechoDeLectura()
    {
        QVERIFY(entradaGuardada(1, "Control"));
        // Taken away after init() has filled the session and before the window opens. The result
        // is the same mode 0 and empty page as for an entry that does not exist, so the window
        // gives no document away.
        data::sesion().ZUVGLvPermisoDocumentosClinicosAcceso = false;
        APLwDocumentos *w = abrir(parametros(2, 1));
        QVERIFY(w);
        QCOMPARE(w->estado().ZUVDOCvFormDatosProceso, 0);
        QCOMPARE(w->documentos(), 0);
    }

    // The text joins two sources: the day comes from the session and the time from the clock. The
    // time is in twelve-hour form, so 15:05 reads 3:05 PM and 0:20 reads 12:20 AM, with hour 0
    // written as 12.
    void resumenFechaYHora_data()
    {
        QTest::addColumn<QDateTime>("reloj");
        QTest::addColumn<QString>("texto");
        QTest::newRow("de tarde") << QDateTime(QDate(2024, 3, 15), QTime(15, 5))
                                  << "15/MAR/2024, 3:05 PM";
        // After midnight the date is still the sign-in date.
        QTest::newRow("después de medianoche")
            << QDateTime(QDate(2024, 3, 16), QTime(0, 20)) << "15/MAR/2024, 12:20 AM";
    }
    void resumenFechaYHora()
    {
        QFETCH(QDateTime, reloj);
        QFETCH(QString, texto);
        // Set before opening, since the summary is compared as soon as the window exists.
        plataforma().momento = reloj;
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        QCOMPARE(::control<QLabel>(*w, "PanelResumen_LBL", 1)->text(), texto);
        QCOMPARE(::control<QLabel>(*w, "PanelResumen_LBL", 2)->text(), QString("Evolución médica"));
        // The label shows the title while its Tag property carries the structure's name. The Tag
        // is for display: contenidoEnElEstado() changes it and the entry keeps its structure.
        QCOMPARE(::control<QLabel>(*w, "PanelResumen_LBL", 2)->property("Tag").toString(),
                 QString("EVOLUCION"));
        QCOMPARE(::control<QLabel>(*w, "PanelResumen_LBL", 3)->text(), QString("Administrador"));
        QCOMPARE(w->estado().ZUVDOCvFormDatosFecha, QDate(2024, 3, 15));
        QCOMPARE(::control<QLabel>(*w, "PanelPacienteTTL")->text(), QString("Paciente Ejemplo"));
        QVERIFY(::control<QTimer>(*w, "PanelResumenTiempo")->isActive());
        // Filling in the summary and starting the timer must not count as a change by the user, or
        // an untouched new entry would ask before closing.
        QVERIFY(!w->estado().ZUVDOCvFormDatosCambios);
    }

    // The rows spell out two rules. Saving needs the right to create. Keeping the entry as pending
    // needs that same right, or session mode 1 together with the backup right; the backup right
    // alone, in mode 0, gives nothing.
    void derechos_data()
    {
        QTest::addColumn<bool>("crear");
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("respaldo");
        QTest::addColumn<bool>("guardar");
        QTest::addColumn<bool>("pendiente");
        QTest::newRow("crear") << true << 0 << false << true << true;
        QTest::newRow("copia de respaldo con derecho") << false << 1 << true << false << true;
        QTest::newRow("copia de respaldo sin derecho") << false << 1 << false << false << false;
        QTest::newRow("derecho de respaldo, sesión normal") << false << 0 << true << false << false;
        QTest::newRow("ninguno") << false << 0 << false << false << false;
    }
    void derechos()
    {
        QFETCH(bool, crear);
        QFETCH(int, modo);
        QFETCH(bool, respaldo);
        QFETCH(bool, guardar);
        QFETCH(bool, pendiente);
        data::Sesion &s = data::sesion();
        // The three session values are set before the window opens, and the buttons are checked
        // straight after it, with no later refresh in between.
        s.ZUVGLvPermisoDocumentosClinicosCrear = crear;
        s.ZUVGLvSesionModo = modo;
        s.ZUVGLvPermisoDocumentosClinicosCrearRespaldo = respaldo;
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        QCOMPARE(::control<ui::BotonPlano>(*w, "BotonGuardar")->isEnabled(), guardar);
        QCOMPARE(::control<ui::BotonPlano>(*w, "BotonOpcionesMenuBTN", 2)->isEnabled(), pendiente);
    }

    // A template that does not exist leaves the field empty without a message. In the recovery row
    // the template exists and is named, yet the field must stay empty, because the recovery file
    // decides what the entry holds.
    void plantillaDeInicio_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("recuperar");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("con plantilla") << "Base" << false << "de plantilla";
        QTest::newRow("plantilla inexistente") << "Ninguna" << false << "";
        QTest::newRow("al recuperar no cuenta") << "Base" << true << "";
    }
    void plantillaDeInicio()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, recuperar);
        QFETCH(QString, motivo);
        QVERIFY(plantilla("Base", "de plantilla"));
        core::ParametrosEditor p = parametros(1, 0, nombre, recuperar);
        // Declared outside the block below so that the folder still exists when the window reads
        // the file; a QTemporaryDir deletes its folder when it is destroyed.
        QTemporaryDir recuperacion;
        if (recuperar) {
            // A recovery file with its header alone, naming its entry.
            data::sesion().ZUVGLvCarpetaRecuperacion = recuperacion.path() + "/";
            // Local to this block on purpose: leaving the block closes the file, so its content is
            // on disk before abrir() is called.
            QFile f(recuperacion.filePath("r.zuvkxdr"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The literals are split after some hex escapes because an escape takes in every hex
            // digit that follows. Written as one piece, the d of "dica" would become part of the
            // E9 escape, and the digits after the second B6 part of that one. The bytes are one
            // per character, not UTF-8.
            f.write("EVOLUCION\r\nEvoluci\xF3n m\xE9"
                    "dica\r\n1234\r\nPaciente Ejemplo\r\n"
                    "Administrador\r\n[ENT]\xB6"
                    "0123456789abcdef0123456789abcdef\xB6\r\n\r\n");
            // The bare file name goes in; the folder is the one set in the session a few lines
            // above.
            p.inRECUPERARarchivo = "r.zuvkxdr";
        }
        APLwDocumentos *w = abrir(p);
        QVERIFY(w);
        // Taking up a recovery file builds the entry from the file alone.
        QCOMPARE(w->documentos(), 1);
        QCOMPARE(texto(w, Arreglo::TXT, 1)->text(), motivo);
        // A taken-up entry counts as changed: it is stored nowhere yet.
        QCOMPARE(w->estado().ZUVDOCvFormDatosCambios, recuperar);
        QVERIFY(textos().isEmpty());
        // With false this lowers the changed mark, with true it raises it, as
        // plantillasDeDocumento() uses it. Here it is needed for the recovered row, which starts
        // out changed and would otherwise ask before closing.
        w->proFormDatos_Abrir(false);
        QVERIFY(w->close()); // unchanged: closes unasked
    }

    // ---- title bar and keys ------------------------------------------------

    void maximizarYRestaurar()
    {
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        QVERIFY(!::control<ui::BarraTitulo>(*w, "FormBarraTitulo")->movible());
        // The double click does what the maximise button does. The expected place follows from the
        // numbers below: left 10245 - 9600 = 645 twips and top 5760 - 4500 = 1260 twips, which are
        // 43 and 84 pixels, with a size of 1280 by 600 pixels.
        QTest::mouseDClick(::control<ui::BarraTitulo>(*w, "FormBarraTitulo"), Qt::LeftButton);
        // 19200 × 9000 twips centred on the 1366 × 768 screen (20490 × 11520 twips).
        QCOMPARE(w->geometry(),
                 ui::Twips::aPixeles(QRectF(20490 / 2 - 9600, 11520 / 2 - 4500, 19200, 9000)));
        QVERIFY(!w->estado().ZUVDOCvMaximizada);
        QVERIFY(::control<ui::BarraTitulo>(*w, "FormBarraTitulo")->movible());
        ::control<ui::BotonPlano>(*w, "FormBarraTituloBTN_Max")->click();
        QCOMPARE(w->geometry(), plataforma().trabajo);
        QVERIFY(w->estado().ZUVDOCvMaximizada);
        QVERIFY(!::control<ui::BarraTitulo>(*w, "FormBarraTitulo")->movible());
        // The layout followed: the content column at the right edge.
        QCOMPARE(::control<QFrame>(*w, "PanelContenido")->geometry().right(), w->width() - 1);
        // Kept to compare with the layout after the window has been shrunk and maximised again:
        // the round trip must give back the same rectangle.
        const QRect marco = ::control<QFrame>(*w, "DocumentoFRM")->geometry();

        // Shrunk below its toolbar and columns nothing gets a negative size,
        // and maximising again lays it out as before.
        w->resize(120, 60);
        // At 120 by 60 pixels, subtracting the toolbar and the side columns from the window's size
        // would give less than zero. The layout has to stop at 0.
        QVERIFY(::control<QFrame>(*w, "DocumentoFRM")->width() >= 0 &&
                ::control<QFrame>(*w, "DocumentoFRM")->height() >= 0);
        QVERIFY(::control<QFrame>(*w, "PanelPaciente")->height() >= 0);
        ::control<ui::BotonPlano>(*w, "FormBarraTituloBTN_Max")->click();
        ::control<ui::BotonPlano>(*w, "FormBarraTituloBTN_Max")->click();
        // Two clicks were needed to get back here. Resizing the window by hand does not lower its
        // maximised mark, so the first click still goes to the smaller size and only the second
        // fills the work area.
        QCOMPARE(w->geometry(), plataforma().trabajo);
        QCOMPARE(::control<QFrame>(*w, "DocumentoFRM")->geometry(), marco);
    }

    void teclas()
    {
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        QLineEdit *motivo = texto(w, Arreglo::TXT, 1);
        QVERIFY(motivo);
        motivo->setFocus();
        QTest::keyClicks(motivo, "O'Brien");
        // The apostrophe is dropped as it is typed and the other six letters are kept in order.
        QCOMPARE(motivo->text(), QString("OBrien"));

        // Ctrl+P shows and hides the patient panel; the page frame follows.
        QVERIFY(::control<QFrame>(*w, "PanelPaciente")->isVisible());
        QTest::keyClick(motivo, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(!::control<QFrame>(*w, "PanelPaciente")->isVisible());
        // With the patient panel hidden the page frame starts at the left edge; with it shown it
        // starts at 3915 twips, which is 261 pixels. Both positions are checked because hiding the
        // panel without moving the frame would leave a gap.
        QCOMPARE(::control<QFrame>(*w, "DocumentoFRM")->x(), 0);
        // With Alt held as well, the key must not toggle the panel. It is pressed while the panel
        // is hidden, so that a toggle would show up in the next line.
        QTest::keyClick(motivo, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(!::control<QFrame>(*w, "PanelPaciente")->isVisible());
        QTest::keyClick(motivo, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(::control<QFrame>(*w, "PanelPaciente")->isVisible());
        QCOMPARE(::control<QFrame>(*w, "DocumentoFRM")->x(), ui::Twips::aPixeles(3915));

        // Ctrl+G only as exactly Ctrl, and only while "Guardar" is enabled.
        QTest::keyClick(motivo, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
        ::control<ui::BotonPlano>(*w, "BotonGuardar")->setEnabled(false);
        // This time the modifier is exactly right and the button is disabled, so the key has to do
        // nothing. The checks below cover both attempts: no confirmation was opened and no row was
        // stored.
        QTest::keyClick(motivo, Qt::Key_G, Qt::ControlModifier);
        QVERIFY(plataforma().dialogos.isEmpty());
        QCOMPARE(filasEvolucion(), 0);

        // F1 opens the help window over the editor.
        QTest::keyClick(motivo, Qt::Key_F1);
        QCOMPARE(plataforma().dialogos, QStringList{"ZUVwAyudas"});
    }

    // One turn of the wheel must move the page by one step and keep the two scroll bars on the
    // same value, since both stand for the same position.
    void ruedaDelRaton()
    {
        // Moving peso down to 40 makes the page taller than its frame. Without that there would be
        // nothing to scroll and the scroll bar would not be shown.
        QVERIFY(m_clinica->ejecutar("UPDATE EstructuraDocumentosD SET MSuperior = ? WHERE "
                                    "Campo = ?",
                                    {"40", "peso"}));
        // Puts back the 4 that campo() wrote for the second field. init() does not rebuild the
        // definition, and the guard also runs when a check returns early, so later tests get the
        // usual page.
        const auto volver = qScopeGuard([this] {
            m_clinica->ejecutar("UPDATE EstructuraDocumentosD SET MSuperior = ? WHERE Campo = ?",
                                {"4", "peso"});
        });
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        QVERIFY(::control<QScrollBar>(*w, "DocumentoPAGscroll")->isVisible());
        const int paso = ::control<QScrollBar>(*w, "DocumentoPAGscroll")->singleStep();
        QVERIFY(paso > 0);
        QCOMPARE(::control<QScrollBar>(*w, "FormScroll")->singleStep(), paso);
        ::control<QScrollBar>(*w, "FormScroll")->setFocus();
        // In Qt's units a vertical angle of -120 is one notch towards the user, and the empty
        // pixel delta means an ordinary wheel. One notch must come out as one single step, neither
        // three nor a page.
        QWheelEvent rueda(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(::control<QScrollBar>(*w, "FormScroll"), &rueda);
        QCOMPARE(::control<QScrollBar>(*w, "DocumentoPAGscroll")->value(), paso);
        QCOMPARE(::control<QScrollBar>(*w, "FormScroll")->value(), paso);
    }

    // The same box serves two purposes. For a document it shows a fixed title and refuses typing;
    // for a prescription it holds the name, which can be edited and is taken over with Enter.
    void cajaDeTitulo()
    {
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        // A document's title is not edited.
        QCOMPARE(::control<QLineEdit>(*w, "FormDatosTituloTXT")->text(),
                 QString("Evolución médica"));
        QVERIFY(::control<QLineEdit>(*w, "FormDatosTituloTXT")->isReadOnly());
        QTest::keyClicks(::control<QLineEdit>(*w, "FormDatosTituloTXT"), "Nota");
        // Keys sent to the read-only box must not even mark the entry as changed, since nothing
        // was altered.
        QVERIFY(!w->estado().ZUVDOCvFormDatosCambios);
        QCOMPARE(::control<ui::Rejilla>(*w, "PanelDocumentosLST")->celda(1, 1),
                 QString("Evolución médica"));

        // A prescription's name is: typing marks the entry, Enter renames it.
        w->proModulo_Prescripcion_Agregar("Receta", "Ibuprofeno", false, 0, true);
        // The state tells what is on the page by number: 1 is a document, 2 a prescription and 3 a
        // picture.
        QCOMPARE(w->estado().ZUVDOCvFormDatosTipo, 2);
        QCOMPARE(::control<QLineEdit>(*w, "FormDatosTituloTXT")->text(), QString("Receta"));
        // Adding the prescription may already have marked the entry, so the mark is lowered first.
        // What is seen after the next key press then comes from the typing.
        w->proFormDatos_Abrir(false);
        QTest::keyClicks(::control<QLineEdit>(*w, "FormDatosTituloTXT"), "s");
        QVERIFY(w->estado().ZUVDOCvFormDatosCambios);
        ::control<QLineEdit>(*w, "FormDatosTituloTXT")->setText("  Fórmula  ");
        // Enter takes the name over without its outer blanks: the box holds two spaces on each
        // side of "Fórmula" and the list gets the bare word.
        QTest::keyClick(::control<QLineEdit>(*w, "FormDatosTituloTXT"), Qt::Key_Return);
        QCOMPARE(::control<ui::Rejilla>(*w, "PanelPrescripcionesLST")->celda(1, 1),
                 QString("Fórmula"));
    }

    // ---- pop-ups and page elements -----------------------------------------

    void menusEmergentes()
    {
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        // The two colours swap roles. The second one fills a button whose pop-up is open, with
        // white text on it, and it is the text colour once the pop-up is closed and the fill is
        // back to the first.
        const QColor cerrado = ui::vbColor(16579836), abierto = ui::vbColor(5592405);
        // Closing with nothing open is allowed and gives a known start: no pop-up named in the
        // state and the button in its closed colour.
        w->proMenu_Cerrar();
        QVERIFY(w->estado().ZUVDOCvMenuVisible.isEmpty());
        QCOMPARE(::control<ui::BotonPlano>(*w, "BotonAgregar")->colorFondo(), cerrado);

        ::control<ui::BotonPlano>(*w, "BotonAgregar")->click();
        QCOMPARE(w->estado().ZUVDOCvMenuVisible, QString("MenuAgregar"));
        QCOMPARE(::control<ui::BotonPlano>(*w, "BotonAgregar")->colorFondo(), abierto);
        QCOMPARE(::control<ui::BotonPlano>(*w, "BotonAgregar")->colorTexto(), QColor(Qt::white));
        QCOMPARE(twips(::control<QFrame>(*w, "BotonAgregarMenu")).size(), QSize(3690, 3660));
        QVERIFY(::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 2)
                    ->isEnabled()); // a document on the page
        QVERIFY(!::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 1)->isEnabled());
        ::control<ui::BotonPlano>(*w, "BotonOpciones")->click();
        // Opening one pop-up closes the other, and the first button must get back both its fill
        // and its text colour. The state holds one name at a time, so it now names the options.
        QVERIFY(::control<QFrame>(*w, "BotonAgregarMenu")->isHidden());
        QCOMPARE(::control<ui::BotonPlano>(*w, "BotonAgregar")->colorFondo(), cerrado);
        QCOMPARE(::control<ui::BotonPlano>(*w, "BotonAgregar")->colorTexto(), abierto);
        QVERIFY(!::control<QFrame>(*w, "BotonOpcionesMenu")->isHidden());
        QCOMPARE(::control<ui::BotonPlano>(*w, "BotonOpciones")->colorFondo(), abierto);
        QCOMPARE(w->estado().ZUVDOCvMenuVisible, QString("MenuOpciones"));
        QCOMPARE(twips(::control<QFrame>(*w, "BotonOpcionesMenu")).size(), QSize(3360, 1860));
        ::control<ui::BotonPlano>(*w, "BotonOpciones")->click(); // a second click closes it
        QVERIFY(::control<QFrame>(*w, "BotonOpcionesMenu")->isHidden());
        QVERIFY(w->estado().ZUVDOCvMenuVisible.isEmpty());

        // Opened again after a sub-panel was used: the choice column alone.
        w->proMenuAgregar_Mostrar();
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 4)
            ->setColorFondo(ui::vbColor(4210752));
        ::control<QFrame>(*w, "BotonAgregarMenuPresFRM")->show();
        // This sets up by hand what a used sub-panel leaves behind: a darker choice, a visible
        // sub-panel and the wide frame. Escape then closes it in that condition, and opening it
        // again has to undo all three.
        ui::Twips::colocar(::control<QFrame>(*w, "BotonAgregarMenu"), 0, 0, 11685, 3660);
        QTest::keyClick(::control<QScrollBar>(*w, "FormScroll"), Qt::Key_Escape);
        QVERIFY(::control<QFrame>(*w, "BotonAgregarMenu")->isHidden());
        w->proMenuAgregar_Mostrar();
        QCOMPARE(twips(::control<QFrame>(*w, "BotonAgregarMenu")).width(), 3690);
        QVERIFY(::control<QFrame>(*w, "BotonAgregarMenuPresFRM")->isHidden());
        // The six choices are checked in turn, because the darker colour left on the fourth would
        // make it look chosen with no sub-panel beside it.
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", i)->colorFondo(),
                     abierto);

        // With a prescription on the page.
        w->proModulo_Prescripcion_Agregar("Receta", "Ibuprofeno", false, 0, true);
        w->proMenuAgregar_Mostrar();
        // Choice 2 offers templates for the document on the page. With a prescription there it has
        // nothing to apply to and is disabled, while with a document it was enabled.
        QVERIFY(!::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 2)->isEnabled());
        w->proMenu_Cerrar();
        w->proMenuImprimir_Mostrar();
        // The print pop-up names the kind of content on the page at the time it opens, so the
        // prescription added above changes this label.
        QCOMPARE(::control<QLabel>(*w, "BotonImprimirMenuOPTcont_LBL", 1)->text(),
                 QString("Prescripciones"));
        QCOMPARE(twips(::control<QFrame>(*w, "BotonImprimirMenu")).size(), QSize(3960, 8220));

        // After a resize each pop-up opens under its button.
        ::control<ui::BotonPlano>(*w, "FormBarraTituloBTN_Max")->click();
        QVERIFY(!w->estado().ZUVDOCvMaximizada);
        // Both positions are brought into window coordinates before they are compared. With
        // derecha the right edges line up: a button at x 1200 and 40 wide with a menu 224 wide
        // gives 1200 + 40 - 224 = 1016. One pixel of difference is allowed, as the layout is
        // computed in twips and rounded.
        const auto debajo = [w](QWidget *menu, QWidget *boton, bool derecha) {
            const QPoint b = boton->mapTo(w, QPoint(0, boton->height()));
            const QPoint m = menu->geometry().topLeft();
            const int x = derecha ? b.x() + boton->width() - menu->width() : b.x();
            return qAbs(m.x() - x) <= 1 && qAbs(m.y() - b.y()) <= 1;
        };
        w->BotonAgregar_Click();
        QVERIFY(debajo(::control<QFrame>(*w, "BotonAgregarMenu"),
                       ::control<ui::BotonPlano>(*w, "BotonAgregar"), false));
        w->BotonOpciones_Click();
        QVERIFY(debajo(::control<QFrame>(*w, "BotonOpcionesMenu"),
                       ::control<ui::BotonPlano>(*w, "BotonOpciones"), true));
        // Closes the options first so that the print pop-up is measured as opened afresh, at its
        // place in the smaller window.
        w->proMenu_Cerrar();
        w->proMenuImprimir_Mostrar();
        QVERIFY(debajo(::control<QFrame>(*w, "BotonImprimirMenu"),
                       ::control<ui::BotonPlano>(*w, "BotonImprimir"), true));

        // A click on an option of the pop-up leaves it open; one on the summary closes it.
        QTest::mouseClick(::control<QLabel>(*w, "BotonImprimirMenuOPTdonde_LBL", 2),
                          Qt::LeftButton);
        QVERIFY(!::control<QFrame>(*w, "BotonImprimirMenu")->isHidden());
        QTest::mouseClick(::control<QFrame>(*w, "PanelResumen"), Qt::LeftButton, {}, QPoint(1, 1));
        QVERIFY(::control<QFrame>(*w, "BotonImprimirMenu")->isHidden());
        QVERIFY(w->estado().ZUVDOCvMenuVisible.isEmpty());
    }

    // ---- the Add pop-up ---------------------------------------------------

    // A document template `nombre` holding `contenido`.
    bool archivoPlantilla(const QString &nombre, const QByteArray &contenido) const
    {
        // Takes bytes where plantilla() takes text, so a test can choose the encoding, leave out
        // the fields or write nothing. For empty content write() returns 0, which equals the size,
        // and the function still reports success.
        QFile f(data::sesion().ZUVGLvCarpetaPlantillas + nombre + ".mvvpdc");
        return f.open(QIODevice::WriteOnly) && f.write(contenido) == contenido.size();
    }

    // Rows and columns of the grid count from 1, and column 1 holds the name shown. An empty grid
    // gives an empty list.
    static QStringList filasDe(const ui::Rejilla *lista)
    {
        QStringList r;
        for (int i = 1; i <= lista->filas(); ++i)
            r << lista->celda(i, 1);
        return r;
    }

    void agregarAnchos()
    {
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        ::control<ui::BotonPlano>(*w, "BotonAgregar")->click();
        // Both arrays are indexed by the number of the choice, so the places of the choices
        // without a sub-panel are filled with 0 and null. The loops below visit just 2, 4 and 6.
        const int anchos[] = {0, 0, 7755, 0, 11685, 0, 11685};
        QFrame *marcos[] = {nullptr,
                            nullptr,
                            ::control<QFrame>(*w, "BotonAgregarMenuDPlaFRM"),
                            nullptr,
                            ::control<QFrame>(*w, "BotonAgregarMenuPresFRM"),
                            nullptr,
                            ::control<QFrame>(*w, "BotonAgregarMenuImagFRM")};
        // The choices are clicked one after another with the pop-up left open. Each one must
        // therefore take down the sub-panel and the colour of the one before, and not merely add
        // its own.
        for (int i : {2, 4, 6}) {
            ::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", i)->click();
            QCOMPARE(twips(::control<QFrame>(*w, "BotonAgregarMenu")).width(), anchos[i]);
            QVERIFY(marcos[i]->isVisibleTo(w));
            // The last choice keeps the darker colour, the others the usual one.
            for (int j = 1; j <= 6; ++j)
                QCOMPARE(::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", j)->colorFondo(),
                         ui::vbColor(j == i ? 4210752 : 5592405));
            for (int j : {2, 4, 6})
                QCOMPARE(marcos[j]->isVisibleTo(w), j == i);
        }
        QVERIFY(!::control<QFrame>(*w, "BotonAgregarMenu")->isHidden());
    }

    void plantillasDeDocumento()
    {
        // Only this test's templates are in the folder.
        QDir carpeta(data::sesion().ZUVGLvCarpetaPlantillas);
        // Templates from earlier tests are still in the folder, and the comparison below is with
        // the exact list, so they are removed first.
        for (const QString &f : carpeta.entryList({"*.mvvpdc"}, QDir::Files))
            QVERIFY(carpeta.remove(f));
        // Of these six files two are expected in the list. "Espacio" has a blank after the
        // structure's name, "Minus" has it in lower case, "Vacia" is empty and "Control [v2]" has
        // no field after its first line. "Núñez" has accented letters both in its name and in its
        // one-byte content.
        QVERIFY(archivoPlantilla("Control", "EVOLUCION\r\n[motivo]\r\nde control\r\n"));
        QVERIFY(archivoPlantilla("Espacio", "EVOLUCION \r\n"));
        QVERIFY(archivoPlantilla("Minus", "evolucion\r\n"));
        QVERIFY(archivoPlantilla("Vacia", ""));
        QVERIFY(archivoPlantilla("Control [v2]", "EVOLUCION\r\n"));
        QVERIFY(archivoPlantilla("Núñez", "EVOLUCION\r\n[motivo]\r\nde N\xFA\xF1"
                                          "ez\r\n"));
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        ui::Rejilla *lista = ::control<ui::Rejilla>(*w, "BotonAgregarMenuDPlaLST");
        ui::BotonPlano *aplicar = ::control<ui::BotonPlano>(*w, "BotonAgregarMenuDPlaBTN");

        // No document selected: told so, and the list is tried again next time.
        ::control<ui::Rejilla>(*w, "PanelDocumentosLST")->limpiarSeleccion();
        ::control<ui::BotonPlano>(*w, "BotonAgregar")->click();
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 2)->click();
        QCOMPARE(textos(), QStringList{"No hay un documento clínico seleccionado para mostrar las "
                                       "plantillas que le corresponden"});
        QCOMPARE(lista->filas(), 0);
        QVERIFY(!aplicar->isEnabled());
        // The mark stays down after the failed try. If it went up here, the list would count as
        // loaded and stay empty for as long as the window lives.
        QVERIFY(!w->estado().ZUVDOCvCargadoDOCSplantillas);

        {
            // Selects the row without the window hearing of it. The selection signal would run the
            // window's own reaction to a chosen document, and here just the list's condition is
            // wanted. The block ends the silence right after.
            const QSignalBlocker sinAviso(::control<ui::Rejilla>(*w, "PanelDocumentosLST"));
            ::control<ui::Rejilla>(*w, "PanelDocumentosLST")->setFilaSeleccionada(1);
        }
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 2)->click();
        // The list is in alphabetical order, which the row numbers used further down depend on: 1
        // is "Control" and 2 is "Núñez".
        QCOMPARE(filasDe(lista), (QStringList{"Control", "Núñez"}));
        // Image indexes count from 1 and the icon stored in a cell counts from 0, hence the
        // subtraction.
        QCOMPARE(lista->iconoCelda(1, 1), lista->imagenes().indice("icoDocP") - 1);
        QVERIFY(!aplicar->isEnabled());

        // Without a row the button does nothing; listed once per window.
        aplicar->setEnabled(true);
        // The button was enabled by force with no row chosen. The click must find out for itself
        // that there is nothing to apply and leave the pop-up open.
        aplicar->click();
        QVERIFY(!::control<QFrame>(*w, "BotonAgregarMenu")->isHidden());
        QVERIFY(archivoPlantilla("Nueva", "EVOLUCION\r\n"));
        lista->setFilaSeleccionada(1);
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 2)->click();
        // "Nueva" was written after the first listing and is missing here: a window reads the
        // folder once. Choosing the sub-panel again does clear the selected row.
        QCOMPARE(filasDe(lista), (QStringList{"Control", "Núñez"}));
        QCOMPARE(lista->filaSeleccionada(), 0);

        // Declining the overwrite question still closes the pop-up.
        w->proFormDatos_Abrir(true);
        // Applying a template to a changed entry asks first, and the mark was raised in the line
        // above to provoke that. The answer has to be waiting before the click, because the
        // question is answered during it.
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        lista->setFilaSeleccionada(2);
        QVERIFY(aplicar->isEnabled());
        aplicar->click();
        QVERIFY(::control<QFrame>(*w, "BotonAgregarMenu")->isHidden());
        // The refused template left the field empty, and the list lost its selection, so the next
        // opening starts without a chosen row.
        QCOMPARE(texto(w, Arreglo::TXT, 1)->text(), QString());
        QCOMPARE(lista->filaSeleccionada(), 0);

        // A double click applies the template and closes.
        w->proFormDatos_Abrir(false);
        ::control<ui::BotonPlano>(*w, "BotonAgregar")->click();
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 2)->click();
        // Qt's item (0, 0) is the grid's row 1, "Control". The rectangle is in the viewport's
        // coordinates, so the clicks go to the viewport and not to the list widget.
        const QRect celda = lista->visualItemRect(lista->item(0, 0));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, celda.center());
        QVERIFY(aplicar->isEnabled());
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, celda.center());
        QVERIFY(::control<QFrame>(*w, "BotonAgregarMenu")->isHidden());
        QCOMPARE(texto(w, Arreglo::TXT, 1)->text(), QString("de control"));
        QVERIFY(w->estado().ZUVDOCvFormDatosCambios);
    }

    // Every kind of template file on the editor's roads: the list offers it
    // only when applying takes it; one changed after the list was drawn, and
    // a new entry's default template, are applied when it can be read and
    // otherwise leave the page as it was, the reason in the error log.
    void contenidoDePlantilla_data()
    {
        // The fixture supplies the rows: a file's bytes and the reason expected for refusing it.
        // An empty reason marks a file that can be read, whose field must then hold "de control".
        plantillasmalas::filas("EVOLUCION", "motivo", "de control");
    }

    void contenidoDePlantilla()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, motivo);
        QDir carpeta(data::sesion().ZUVGLvCarpetaPlantillas);
        for (const QString &f : carpeta.entryList({"*.mvvpdc"}, QDir::Files))
            QVERIFY(carpeta.remove(f));
        QVERIFY(archivoPlantilla("Dada", bytes));
        // A good template under a name of its own, so that the list offers it in all rows. Its
        // content is replaced later by the bytes of the row, which is how a bad file gets to be
        // applied from a list that had accepted it.
        QVERIFY(archivoPlantilla("Cambiada",
                                 plantillasmalas::texto("EVOLUCION", "motivo", "antes").toUtf8()));
        // The log is not emptied between rows, so its lines are counted before and after. The
        // variable is set again before the second road, as the first may have added a line.
        qsizetype antes = m_clinica->registroErrores().count('\n');
        const bool buena = motivo.isEmpty();
        // Used for both roads, applying from the list and opening with a default template, because
        // the outcome must be the same. A readable file fills the field and logs nothing; an
        // unreadable one leaves field and changed mark alone and adds exactly one log line with
        // its reason. No error window is expected in either case.
        const auto comprobar = [&](APLwDocumentos *w) {
            QCOMPARE(texto(w, Arreglo::TXT, 1)->text(), buena ? QString("de control") : QString());
            QVERIFY(buena || !w->estado().ZUVDOCvFormDatosCambios);
            const QByteArray registro = m_clinica->registroErrores();
            QCOMPARE(registro.count('\n') - antes, buena ? 0 : 1);
            // The log is written in Windows-1252.
            QVERIFY2(buena || QString::fromLatin1(registro).contains(motivo), registro.constData());
            QVERIFY(m_clinica->erroresMostrados().isEmpty());
        };

        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        ui::Rejilla *lista = ::control<ui::Rejilla>(*w, "BotonAgregarMenuDPlaLST");
        ::control<ui::BotonPlano>(*w, "BotonAgregar")->click();
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 2)->click();
        // "Dada" holds the row's bytes and is listed only when they can be read. "Cambiada" is
        // still good at this point and comes first in the alphabet, which is why the click below
        // goes to the first row.
        QCOMPARE(filasDe(lista),
                 buena ? (QStringList{"Cambiada", "Dada"}) : QStringList{"Cambiada"});
        // Written over after the list was drawn, then applied from it.
        QVERIFY(archivoPlantilla("Cambiada", bytes));
        const QRect celda = lista->visualItemRect(lista->item(0, 0));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, celda.center());
        auto *aplicar = ::control<ui::BotonPlano>(*w, "BotonAgregarMenuDPlaBTN");
        QVERIFY(aplicar->isEnabled());
        QTest::mouseClick(aplicar, Qt::LeftButton, {}, aplicar->rect().center());
        QVERIFY(::control<QFrame>(*w, "BotonAgregarMenu")->isHidden());
        comprobar(w);
        // Closes the first window so that the second road is judged on a new one, with neither the
        // applied text nor the loaded list.
        QVERIFY(entrada_programa::cerrarEditores());

        // The default template of a new entry.
        antes = m_clinica->registroErrores().count('\n');
        w = abrir(parametros(1, 0, "Dada"));
        QVERIFY(w);
        comprobar(w);
        QVERIFY(textos().isEmpty());
    }

    // Choice 3 has no sub-panel: it acts at once. It adds an empty prescription, selects it, puts
    // it on the page and closes the pop-up.
    void prescripcionVacia()
    {
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        w->proModulo_Prescripcion_Agregar("Receta", "Ibuprofeno", false, 0, false);
        w->proModulo_Prescripcion_Agregar("Otra", "Reposo", false, 0, false);
        ::control<ui::BotonPlano>(*w, "BotonAgregar")->click();
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 3)->click();
        ui::Rejilla *lista = ::control<ui::Rejilla>(*w, "PanelPrescripcionesLST");
        QCOMPARE(lista->filas(), 3);
        // The name is made from the number of prescriptions including the new one: with two
        // already present it is No. 3.
        QCOMPARE(lista->celda(3, 1), QString("Prescripción No. 3"));
        QCOMPARE(lista->celda(3, 2), QString());
        QCOMPARE(lista->filaSeleccionada(), 3);
        QCOMPARE(w->estado().ZUVDOCvFormDatosTipo, 2);
        QVERIFY(::control<QFrame>(*w, "BotonAgregarMenu")->isHidden());
        QVERIFY(w->estado().ZUVDOCvMenuVisible.isEmpty());
    }

    void imagenDesdeArchivo()
    {
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        const QString rojo = imagen("rojo", Qt::red);
        const QString perdida = imagen("perdida", Qt::green);
        // The picture is saved and then deleted, which gives a well-formed path to a file that no
        // longer exists.
        QVERIFY(QFile::remove(perdida));
        const QString foto = m_raiz.filePath("foto.jpeg");
        // The copy is still a PNG inside. A file called .jpeg is used because the name shown for
        // it differs from that of a three-letter extension, as checked below.
        QVERIFY(QFile::copy(imagen("azul", Qt::blue), foto));

        // Cancelled: nothing added, the count label stays right.
        ::control<QLabel>(*w, "PanelImagenesCANT")->setText("x");
        ::control<ui::BotonPlano>(*w, "BotonAgregar")->click();
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 5)->click();
        QVERIFY(::control<QFrame>(*w, "BotonAgregarMenu")->isHidden());
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenesCant(),
                 0);
        // With no paths queued the file dialog comes back as cancelled. The label had been set to
        // "x", so reading "0" here shows that it was written again even though nothing was added.
        QCOMPARE(::control<QLabel>(*w, "PanelImagenesCANT")->text(), QString("0"));
        QVERIFY(plataforma().filtrosAbrir.last().contains("*.JPG"));

        // Several files at once, in order; a vanished one is told and skipped.
        plataforma().variosArchivos.enqueue({rojo, perdida, foto});
        ::control<ui::BotonPlano>(*w, "BotonAgregar")->click();
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 5)->click();
        // The missing file is second of three. One message names it, and the third file is still
        // added, so one bad path does not stop the rest.
        QCOMPARE(textos(), QStringList{"Algo sucedió y no se pudo agregar la imagen seleccionada. "
                                       "No se encontró el archivo " +
                                       perdida + "."});
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenesCant(),
                 2);
        QCOMPARE(::control<QLabel>(*w, "PanelImagenesCANT")->text(), QString("2"));
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->miniatura(1)->ruta(),
                 rojo);
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->miniatura(1)->toolTip(),
                 QString("rojo"));
        // The two names agree with taking four characters off the end: "rojo.png" gives "rojo",
        // while "foto.jpeg" keeps its dot and gives "foto.".
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->miniatura(2)->toolTip(),
                 QString("foto."));
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenSeleccion(),
                 2);
        // After adding from files the last picture is selected and shown on the page. Pictures
        // from a template behave otherwise: imagenDesdePlantillas() expects the page to stay as it
        // was.
        QCOMPARE(w->estado().ZUVDOCvFormDatosTipo, 3);
        QVERIFY(w->estado().ZUVDOCvFormDatosCambios);
    }

    // The button under a list of templates follows the chosen row while the
    // list holds the focus: the focus gone to another window takes it away,
    // and back in the editor a click on the chosen row, which changes no
    // choice, gives it back, with one template in the list.
    void botonDePlantillasSigueLaFila_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("boton");
        QTest::newRow("plantillas de documento") << 2 << "BotonAgregarMenuDPlaLST"
                                                 << "BotonAgregarMenuDPlaBTN";
        QTest::newRow("plantillas de imagen") << 6 << "BotonAgregarMenuImagLST"
                                              << "BotonAgregarMenuImagBTN";
    }
    void botonDePlantillasSigueLaFila()
    {
        QFETCH(int, menu);
        QFETCH(QString, lista);
        QFETCH(QString, boton);
        QDir carpeta(data::sesion().ZUVGLvCarpetaPlantillas);
        // Both kinds of template are cleared, as either list is compared with the single name
        // "Unica".
        for (const QString &f : carpeta.entryList({"*.mvvpdc", "*.mvvpdd"}, QDir::Files))
            QVERIFY(carpeta.remove(f));
        QVERIFY(archivoPlantilla("Unica", "EVOLUCION\r\n[motivo]\r\nde control\r\n"));
        QImage verde(40, 30, QImage::Format_RGB32);
        verde.fill(Qt::green);
        // The format is given by name because QImage::save() works it out from the file's suffix,
        // and .mvvpdd tells it nothing.
        QVERIFY(verde.save(carpeta.filePath("Unica.mvvpdd"), "PNG"));
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        // The button depends on focus events, which arrive as for a real user only when the window
        // is the active one. Without the wait, the clicks might come before that.
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        clicComoPersona(::control<ui::BotonPlano>(*w, "BotonAgregar"));
        clicComoPersona(::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", menu));
        auto *l = ::control<ui::Rejilla>(*w, lista);
        auto *b = ::control<ui::BotonPlano>(*w, boton);
        QVERIFY(l->isVisible());
        QCOMPARE(filasDe(l), QStringList{"Unica"});
        // The click helper counts rows from 0 while the grid counts from 1, so the row clicked as
        // 0 is reported as 1.
        manos::clicFila(l, 0);
        QCOMPARE(l->filaSeleccionada(), 1);
        QVERIFY(b->isEnabled());

        // Another window takes the focus in earnest. Losing it must disable the button even though
        // the row in the list is still the chosen one.
        OtraVentana otra;
        QVERIFY(otra.delante());
        QVERIFY(!b->isEnabled());
        QVERIFY(otra.volverA(w));
        QVERIFY(l->isVisible());

        // The row is already selected, so this click changes no selection and a handler that
        // listens for such a change alone would not run. The button has to come back because of
        // the click itself.
        manos::clicFila(l, 0);
        QCOMPARE(l->filaSeleccionada(), 1);
        QVERIFY(b->isEnabled());
        // Clicking the button moves on from the list, yet the button must still be enabled when
        // the click arrives. The closed pop-up shows that the template was taken.
        clicComoPersona(b);
        QVERIFY(::control<QFrame>(*w, "BotonAgregarMenu")->isHidden());
    }

    void imagenDesdePlantillas()
    {
        const QString carpeta = data::sesion().ZUVGLvCarpetaPlantillas;
        for (const QString &f : QDir(carpeta).entryList({"*.mvvpdd"}, QDir::Files))
            QVERIFY(QFile::remove(carpeta + f));
        QImage verde(40, 30, QImage::Format_RGB32);
        verde.fill(Qt::green);
        QVERIFY(verde.save(carpeta + "Esquema.mvvpdd", "PNG"));
        QFile danada(carpeta + "Dañada.mvvpdd");
        // Plain text under a picture template's suffix. It is closed explicitly, so the bytes are
        // written out before the window looks at the folder.
        QVERIFY(danada.open(QIODevice::WriteOnly) && danada.write("no es imagen") > 0);
        danada.close();
        // A name is data, not a pattern: brackets are listed like any letter.
        QVERIFY(verde.save(carpeta + "Rara [1].mvvpdd", "PNG"));
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        ui::Rejilla *lista = ::control<ui::Rejilla>(*w, "BotonAgregarMenuImagLST");
        ::control<ui::BotonPlano>(*w, "BotonAgregar")->click();
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 6)->click();
        // Picture templates are listed by file name without looking inside, so the damaged one is
        // there too. Document templates are different: those are read before they are offered.
        QCOMPARE(filasDe(lista), (QStringList{"Dañada", "Esquema", "Rara [1]"}));
        // Column 2 keeps the full path of the template, so it need not be put together again from
        // the name shown.
        QCOMPARE(lista->celda(2, 2), carpeta + "Esquema.mvvpdd");
        QCOMPARE(lista->celda(3, 2), carpeta + "Rara [1].mvvpdd");
        QCOMPARE(lista->iconoCelda(1, 1), lista->imagenes().indice("icoImgP") - 1);
        QVERIFY(!::control<ui::BotonPlano>(*w, "BotonAgregarMenuImagBTN")->isEnabled());

        // A damaged template previews empty; a good one shows.
        lista->setFilaSeleccionada(1);
        // Row 1 is the damaged file. The preview must be empty, not left with an earlier picture,
        // and row 2 must then still show its green.
        QVERIFY(::control<documents::MiniaturaImagen>(*w, "BotonAgregarMenuImagIMG")
                    ->imagen()
                    .isNull());
        lista->setFilaSeleccionada(2);
        QCOMPARE(::control<documents::MiniaturaImagen>(*w, "BotonAgregarMenuImagIMG")
                     ->imagen()
                     .pixelColor(1, 1),
                 QColor(Qt::green));

        // Reopened: no selection, empty preview, listed once.
        QVERIFY(verde.save(carpeta + "Tarde.mvvpdd", "PNG"));
        ::control<ui::BotonPlano>(*w, "BotonAgregar")->click();
        ::control<ui::BotonPlano>(*w, "BotonAgregar")->click();
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 6)->click();
        // The two clicks before this closed the pop-up and opened it again. "Tarde" was saved
        // after the first listing and does not appear, so there are still three rows.
        QCOMPARE(lista->filas(), 3);
        QCOMPARE(lista->filaSeleccionada(), 0);
        QVERIFY(::control<documents::MiniaturaImagen>(*w, "BotonAgregarMenuImagIMG")
                    ->imagen()
                    .isNull());
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuImagBTN")->setEnabled(true);
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuImagBTN")->click(); // no row: nothing
        QVERIFY(!::control<QFrame>(*w, "BotonAgregarMenu")->isHidden());

        // Added unselected and counted; the page stays as it was.
        w->proFormDatos_Abrir(false);
        // Row 2 is "Esquema". The changed mark was lowered just before, so that finding it raised
        // afterwards can be put down to this picture.
        lista->setFilaSeleccionada(2);
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuImagBTN")->click();
        QVERIFY(::control<QFrame>(*w, "BotonAgregarMenu")->isHidden());
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenesCant(),
                 1);
        QCOMPARE(::control<QLabel>(*w, "PanelImagenesCANT")->text(), QString("1"));
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->miniatura(1)->toolTip(),
                 QString("Esquema"));
        // The document stays on the page: the picture is added and counted but not selected.
        QCOMPARE(w->estado().ZUVDOCvFormDatosTipo, 1);
        QVERIFY(w->pagina(1)->isVisibleTo(w));
        QVERIFY(w->estado().ZUVDOCvFormDatosCambios);
        QCOMPARE(lista->filaSeleccionada(), 0);
    }

    // The Add menu's two picture roads ("Imagen desde archivo..." and an
    // image template) refuse every file the picture reader refuses in one
    // wording: the file and the reader's own reason; the panel stays as it
    // was. A good picture is still added.
    void imagenRechazada_data()
    {
        QTest::addColumn<bool>("plantilla");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("motivo");
        // Both roads are combined with the same list of files, so a file that one road refuses and
        // the other accepts shows up as a failing row with the road and the file in its name.
        for (const bool plantilla : {false, true})
            for (const imagenesmalas::Caso &c : imagenesmalas::casos())
                QTest::addRow("%s, %s", plantilla ? "plantilla de imagen" : "desde archivo",
                              c.nombre)
                    << plantilla << c.bytes << QString(c.nombre) << c.motivo;
    }
    void imagenRechazada()
    {
        QFETCH(bool, plantilla);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, archivo);
        QFETCH(QString, motivo);
        const QString carpeta = data::sesion().ZUVGLvCarpetaPlantillas;
        for (const QString &f : QDir(carpeta).entryList({"*.mvvpdd"}, QDir::Files))
            QVERIFY(QFile::remove(carpeta + f));
        // On the template road the file has to carry the template suffix to be listed, so its own
        // extension is replaced: a case called "x.png" would become "x.mvvpdd". On the other road
        // the name is kept as it is.
        const QString ruta = plantilla ? carpeta + QFileInfo(archivo).completeBaseName() + ".mvvpdd"
                                       : m_raiz.filePath(archivo);
        QVERIFY(imagenesmalas::escribir(ruta, bytes));
        // Removes the file when the test ends, also after an early return, so that it is not
        // listed or picked up by a later row. The guard is declared after ruta, which it refers
        // to, and is therefore destroyed before it.
        const auto borrar = qScopeGuard([&ruta] { QFile::remove(ruta); });
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        ::control<ui::BotonPlano>(*w, "BotonAgregar")->click();
        if (plantilla) {
            ::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 6)->click();
            ui::Rejilla *lista = ::control<ui::Rejilla>(*w, "BotonAgregarMenuImagLST");
            // The template is offered even when it cannot be read, because the list goes by name.
            // The refusal comes when it is added.
            QCOMPARE(lista->filas(), 1);
            lista->setFilaSeleccionada(1);
            ::control<ui::BotonPlano>(*w, "BotonAgregarMenuImagBTN")->click();
        } else {
            plataforma().variosArchivos.enqueue({ruta});
            ::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 5)->click();
        }
        const auto *panel = ::control<documents::PanelImagenes>(*w, "PanelImagenes");
        // No reason means a good picture, which must be added without a word. The checks below
        // this block are for refused files alone.
        if (motivo.isEmpty()) {
            QCOMPARE(textos(), QStringList());
            QCOMPARE(panel->ZUVDOCvImagenesCant(), 1);
            return;
        }
        QCOMPARE(textos().size(), 1);
        const QString dicho = textos().first();
        // Three parts are required: the fixed opening, the path that was refused and the reader's
        // own reason. They are looked for separately, so the wording between them is left free.
        QVERIFY2(dicho.startsWith("Algo sucedió y no se pudo agregar la imagen seleccionada. ") &&
                     dicho.contains(ruta) && dicho.contains(motivo),
                 qPrintable(dicho));
        QCOMPARE(panel->ZUVDOCvImagenesCant(), 0);
        QCOMPARE(::control<QLabel>(*w, "PanelImagenesCANT")->text(), QString("0"));
    }

    void estadosIniciales()
    {
        // Set before the window opens, because the starting choice of where to print depends on
        // this preference.
        data::sesion().ZUVGLvPrefPrescripcionesImpCentro = true;
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        // An option has two sides that must agree: clave is the icon drawn and tag is the value
        // behind it. A chosen option has the tag "ON" and one that is not chosen has an empty tag.
        QCOMPARE(::control<editor::OpcionEditor>(*w, "BotonImprimirMenuOPTdonde", 1)->clave(),
                 QString("icoEstadoON"));
        QCOMPARE(::control<editor::OpcionEditor>(*w, "BotonImprimirMenuOPTdonde", 1)->tag(),
                 QString("ON"));
        QCOMPARE(::control<editor::OpcionEditor>(*w, "BotonImprimirMenuOPTdonde", 3)->clave(),
                 QString("icoEstadoOFF"));
        QCOMPARE(::control<editor::OpcionEditor>(*w, "BotonImprimirMenuOPTcont", 1)->tag(),
                 QString("ON"));
        QCOMPARE(::control<editor::OpcionEditor>(*w, "BotonImprimirMenuOPTcont_actual", 2)->tag(),
                 QString());
        // These boxes start with a third icon, neither on nor off, and their labels are disabled,
        // so they do not look like something the user could switch yet.
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(
                ::control<editor::OpcionEditor>(*w, "BotonImprimirMenuCHKcont_todo", i)->clave(),
                QString("icoCheckOX"));
            QVERIFY(!::control<QLabel>(*w, "BotonImprimirMenuCHKcont_todo_LBL", i)->isEnabled());
        }
        QCOMPARE(::control<editor::OpcionEditor>(*w, "BotonImprimirMenuCHKopciones", 1)->clave(),
                 QString("icoCheckON"));
        QCOMPARE(::control<editor::OpcionEditor>(*w, "BotonImprimirMenuCHKopciones", 2)->clave(),
                 QString("icoCheckOFF"));
        QCOMPARE(::control<QLineEdit>(*w, "ItemListTXT", 2)->text(), QString("1"));
        QCOMPARE(::control<editor::OpcionEditor>(*w, "BotonAgregarMenuPre2CHK")->clave(),
                 QString("icoCheckOFFb"));
        QCOMPARE(::control<editor::OpcionEditor>(*w, "BotonAgregarMenuPre2OPT", 1)->tag(),
                 QString("ON"));
        QCOMPARE(::control<editor::OpcionEditor>(*w, "BotonAgregarMenuPre2OPT", 2)->clave(),
                 QString("icoEstadoOFFb"));
        QCOMPARE(::control<QLabel>(*w, "DocumentoFRM_IMGfdo")->property("Imagen").toString(),
                 QString("imgFondo"));
        // The casts give the list a single type, since labels and a frame cannot be mixed in one
        // initializer list. The cursors are compared by shape alone.
        for (QWidget *c :
             {static_cast<QWidget *>(::control<QLabel>(*w, "PanelResumenCONT")),
              static_cast<QWidget *>(::control<QLabel>(*w, "ImagenPAG")),
              static_cast<QWidget *>(::control<QLabel>(*w, "BotonImprimirMenuOPTdonde_LBL", 2)),
              static_cast<QWidget *>(control<QFrame>(*w->pagina(1), "DocumentoLST_FechaFRM"))})
            QCOMPARE(c->cursor().shape(), ui::Iconos::cursor().shape());
    }

    // The page's background picture at the foot of the page frame shows no
    // box: it meets the white page around it without a step of colour.
    void fondoDeLaPaginaSinBordes()
    {
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        w->show();
        // The test compares what is painted, so the window must really be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QWidget *fondo = ::control<QLabel>(*w, "DocumentoFRM_IMGfdo");
        // A picture that is hidden or fully covered would have no visible edges and would pass for
        // nothing. Both conditions are ruled out before the edges are looked at.
        QVERIFY(fondo->isVisible() && !fondo->visibleRegion().isEmpty());
        QCOMPARE(bordesVisibles(w, fondo), QStringList());
    }

    // A field taking the focus or a click on the page closes the Add pop-up.
    void menuSeCierraDesdeLaPagina_data()
    {
        // The two ways reach the window as different events, a focus change in a child field and a
        // mouse press on the page, so each gets its own row.
        QTest::addColumn<bool>("clic");
        QTest::newRow("foco en un campo") << false;
        QTest::newRow("clic en la página") << true;
    }
    void menuSeCierraDesdeLaPagina()
    {
        QFETCH(bool, clic);
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        ::control<ui::BotonPlano>(*w, "BotonAgregar")->click();
        QVERIFY(!::control<QFrame>(*w, "BotonAgregarMenu")->isHidden());
        if (clic) {
            QTest::mouseClick(w->pagina(1), Qt::LeftButton, {}, QPoint(2, 2));
        } else {
            // The focus event is sent straight to the field. That runs the window's reaction
            // without depending on which window the desktop has made active.
            QFocusEvent foco(QEvent::FocusIn);
            QApplication::sendEvent(texto(w, Arreglo::TXT, 1), &foco);
        }
        QVERIFY(::control<QFrame>(*w, "BotonAgregarMenu")->isHidden());
        QVERIFY(w->estado().ZUVDOCvMenuVisible.isEmpty());
        QCOMPARE(::control<ui::BotonPlano>(*w, "BotonAgregar")->colorFondo(),
                 ui::vbColor(16579836));
    }

    void menuSeCierraDesdeElPanelPaciente_data()
    {
        // The rows hold object names, with the index in brackets where the control belongs to a
        // numbered group. The test looks them up inside the patient panel alone.
        QTest::addColumn<QString>("control");
        QTest::newRow("número de historia") << "PanelPaciente_LBL(1)";
        QTest::newRow("entidad") << "PanelPaciente_LBL(8)";
        QTest::newRow("área vacía") << "PanelPacienteINFOfilas";
    }
    void menuSeCierraDesdeElPanelPaciente()
    {
        // The fetched variable hides the helper function of the same name in this function, so the
        // helper has to be called with the leading colons below.
        QFETCH(QString, control);
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto *destino = ::control<QFrame>(*w, "PanelPaciente")->findChild<QWidget *>(control);
        QVERIFY(destino);
        QVERIFY(destino->isVisible());
        QTest::mouseClick(::control<ui::BotonPlano>(*w, "BotonAgregar"), Qt::LeftButton);
        QVERIFY(::control<QFrame>(*w, "BotonAgregarMenu")->isVisible());
        // The empty area: below the rows' last value, inside the viewport.
        QPoint punto = destino->rect().center();
        if (control == "PanelPacienteINFOfilas") {
            QWidget *ultima = ::control<QPlainTextEdit>(*w, "PanelPaciente_TXT", 15);
            // Two pixels below the last value of the panel, near its left side. The next check
            // proves that no child lies there, as a click on a child would test one of the other
            // rows again.
            punto = QPoint(2, ultima->geometry().bottom() + 2);
            QVERIFY(destino->childAt(punto) == nullptr);
        }
        QTest::mouseClick(destino, Qt::LeftButton, {}, punto);
        QVERIFY(::control<QFrame>(*w, "BotonAgregarMenu")->isHidden());
        QVERIFY(w->estado().ZUVDOCvMenuVisible.isEmpty());
    }

    // Documents, prescriptions and pictures have their own lists but share the page. Choosing in
    // one list must clear the selection in the others and leave exactly one element visible, which
    // elementosVisibles() counts after the steps.
    void seleccion()
    {
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        QVERIFY(
            !::control<ui::BotonPlano>(*w, "BotonQuitar")->isEnabled()); // the main document stays
        QCOMPARE(elementosVisibles(w), 1);
        // The annex is shown as soon as it is added, so page 2 replaces page 1. Unlike the main
        // document it may be removed, which is why the button becomes enabled and goes back to
        // disabled on returning to row 1.
        w->proModulo_Documento_Agregar("EVOLUCION", "Anexo", true, 0);
        QVERIFY(::control<ui::BotonPlano>(*w, "BotonQuitar")->isEnabled());
        QVERIFY(w->pagina(2)->isVisibleTo(w) && !w->pagina(1)->isVisibleTo(w));
        w->seleccionDocumento(1);
        QVERIFY(!::control<ui::BotonPlano>(*w, "BotonQuitar")->isEnabled());

        w->proModulo_Prescripcion_Agregar("Receta", "Ibuprofeno", false, 0, true);
        QCOMPARE(w->estado().ZUVDOCvFormDatosTipo, 2);
        QVERIFY(::control<ui::BotonPlano>(*w, "BotonQuitar")->isEnabled());
        QVERIFY(!::control<QLineEdit>(*w, "FormDatosTituloTXT")->isReadOnly());
        QCOMPARE(elementosVisibles(w), 1);
        QCOMPARE(::control<ui::Rejilla>(*w, "PanelDocumentosLST")->filaSeleccionada(), 0);
        // There are two sheets, and the state tells which is in use. The index must be read after
        // the prescription has been put on the page; a fixed 1 or 2 could pick the hidden one.
        HojaPrescripcion *hoja = ::control<documents::HojaPrescripcion>(
            *w, "Formulario", w->estado().ZUVDOCvFormularioIndice);
        QVERIFY(hoja->isVisibleTo(w));
        QCOMPARE(controlHoja<QPlainTextEdit>(*hoja, "Formulario_TextoPresc")->toPlainText(),
                 QString("Ibuprofeno"));

        // Typing on the sheet reaches the list at once.
        w->proFormDatos_Abrir(false);
        // The cursor goes to the end so that the typed " 400" is added after the name:
        // "Ibuprofeno" becomes "Ibuprofeno 400" in the list without Enter or a change of focus.
        controlHoja<QPlainTextEdit>(*hoja, "Formulario_TextoPresc")->moveCursor(QTextCursor::End);
        QTest::keyClicks(controlHoja<QPlainTextEdit>(*hoja, "Formulario_TextoPresc"), " 400");
        QCOMPARE(::control<ui::Rejilla>(*w, "PanelPrescripcionesLST")->celda(1, 2),
                 QString("Ibuprofeno 400"));
        QVERIFY(w->estado().ZUVDOCvFormDatosCambios);
        QFocusEvent foco(QEvent::FocusIn);
        // Taking the focus records which sheet had it. The expected value is built from the same
        // sheet index, so it is the sheet and not just the kind of control that is compared.
        QApplication::sendEvent(controlHoja<QPlainTextEdit>(*hoja, "Formulario_TextoPresc"), &foco);
        QCOMPARE(w->estado().ZUVDOCvFocoControl,
                 documents::FocoControl::prescripcion(w->estado().ZUVDOCvFormularioIndice));

        w->proModulo_Imagen_Agregar(imagen("uno", Qt::red), "Rayos X", true);
        QCOMPARE(w->estado().ZUVDOCvFormDatosTipo, 3);
        QCOMPARE(::control<QLineEdit>(*w, "FormDatosTituloTXT")->text(), QString("Rayos X"));
        QVERIFY(::control<ui::BotonPlano>(*w, "BotonQuitar")->isEnabled());
        QVERIFY(::control<QLabel>(*w, "ImagenPAG")->isVisibleTo(w));
        QCOMPARE(elementosVisibles(w), 1);
        QCOMPARE(::control<ui::Rejilla>(*w, "PanelPrescripcionesLST")->filaSeleccionada(), 0);

        // Rows and thumbnails that do not exist change nothing.
        w->seleccionDocumento(7);
        // There are two documents, one prescription and one picture, so rows 7 and 9 and picture 4
        // lie beyond the end. The calls must be ignored and not clear the present selection.
        w->seleccionPrescripcion(9);
        w->seleccionImagen(4);
        QCOMPARE(w->estado().ZUVDOCvFormDatosTipo, 3);
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenSeleccion(),
                 1);
        QCOMPARE(elementosVisibles(w), 1);

        w->seleccionDocumento(2);
        QCOMPARE(elementosVisibles(w), 1);
        QVERIFY(w->pagina(2)->isVisibleTo(w));
        // Leaving the picture for a document sets its selection to 0, meaning none, and hides the
        // frame around the thumbnail as well.
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenSeleccion(),
                 0);
        QVERIFY(::control<QFrame>(*w, "PanelImagenesLST_IMGsel")->isHidden());
    }

    // A stored prescription shown on the sheet is not written back.
    void hojaDeSoloLectura()
    {
        QVERIFY(entradaGuardada(1, "Control"));
        QVERIFY(m_clinica->ejecutar("INSERT INTO DocumentosP (NoHistoria, NoDocumento, Nombre, "
                                    "Prescripcion) VALUES (?, ?, ?, ?)",
                                    {"1234", 1, "Receta", "Reposo"}));
        APLwDocumentos *w = abrir(parametros(2, 1));
        QVERIFY(w);
        w->seleccionPrescripcion(1);
        HojaPrescripcion *hoja = ::control<documents::HojaPrescripcion>(
            *w, "Formulario", w->estado().ZUVDOCvFormularioIndice);
        QCOMPARE(controlHoja<QPlainTextEdit>(*hoja, "Formulario_TextoPresc")->toPlainText(),
                 QString("Reposo"));
        // setPlainText() works on a read-only box too, and it sends the same change signal as
        // typing. The sheet does change, and the check is that the change is not carried over to
        // the list or the state.
        controlHoja<QPlainTextEdit>(*hoja, "Formulario_TextoPresc")->setPlainText("otra cosa");
        QCOMPARE(::control<ui::Rejilla>(*w, "PanelPrescripcionesLST")->celda(1, 2),
                 QString("Reposo"));
        QVERIFY(!w->estado().ZUVDOCvFormDatosCambios);
    }

    // On a stored entry, driven as a user: the classification list does not
    // open and the prescription on the sheet takes no typing.
    void vistaDeSoloLecturaConElRaton()
    {
        QVERIFY(entradaGuardada(1, "Control"));
        // There is no WHERE clause because the header just stored is the single row in the table
        // after init().
        QVERIFY(m_clinica->ejecutar("UPDATE Documentos SET Clasificacion = ?", {"Control"}));
        QVERIFY(m_clinica->ejecutar("INSERT INTO DocumentosP (NoHistoria, NoDocumento, Nombre, "
                                    "Prescripcion) VALUES (?, ?, ?, ?)",
                                    {"1234", 1, "Receta", "Reposo"}));
        APLwDocumentos *w = abrir(parametros(2, 1));
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(::control<QLineEdit>(*w, "ItemListTXT", 1)->text(), QString("Control"));
        QVERIFY(!::control<ui::BotonPlano>(*w, "ItemListBTN", 1)->isVisible());
        // Whatever lies where the button was takes the click.
        const QPoint donde =
            ::control<ui::BotonPlano>(*w, "ItemListBTN", 1)
                ->mapTo(w, ::control<ui::BotonPlano>(*w, "ItemListBTN", 1)->rect().center());
        // The hidden button cannot be clicked, so the test finds the widget that now lies at the
        // same point and clicks that, as a user aiming at the old place would.
        QWidget *debajo = w->childAt(donde);
        QVERIFY(debajo);
        QTest::mouseClick(debajo, Qt::LeftButton, {}, debajo->mapFrom(w, donde));
        QVERIFY(::control<QFrame>(*w, "ItemListadoFRM")->isHidden());
        QCOMPARE(::control<QLineEdit>(*w, "ItemListTXT", 1)->text(), QString("Control"));

        w->seleccionPrescripcion(1);
        HojaPrescripcion *hoja = ::control<documents::HojaPrescripcion>(
            *w, "Formulario", w->estado().ZUVDOCvFormularioIndice);
        QVERIFY(controlHoja<QPlainTextEdit>(*hoja, "Formulario_TextoPresc")->isReadOnly());
        // A text edit receives its mouse events in the viewport, so the click goes there, while
        // the keys go to the edit itself.
        QTest::mouseClick(controlHoja<QPlainTextEdit>(*hoja, "Formulario_TextoPresc")->viewport(),
                          Qt::LeftButton);
        QTest::keyClicks(controlHoja<QPlainTextEdit>(*hoja, "Formulario_TextoPresc"), "xyz");
        // Backspace is tried besides letters, since a box could refuse new text and still let the
        // old one be deleted.
        QTest::keyClick(controlHoja<QPlainTextEdit>(*hoja, "Formulario_TextoPresc"),
                        Qt::Key_Backspace);
        QCOMPARE(controlHoja<QPlainTextEdit>(*hoja, "Formulario_TextoPresc")->toPlainText(),
                 QString("Reposo"));
    }

    void marcaDeSeleccion()
    {
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        const QString ruta = imagen("gris", Qt::gray);
        // The same file is added ten times without selecting it. Ten thumbnails in two columns
        // make five rows, enough to overflow the view, which was made 3000 twips (200 pixels)
        // high.
        for (int i = 1; i <= 10; ++i)
            w->proModulo_Imagen_Agregar(ruta, QString("Imagen %1").arg(i), false);
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenesCant(),
                 10);
        ::control<QScrollArea>(*w, "PanelImagenesLST_FDO")
            ->resize(::control<QScrollArea>(*w, "PanelImagenesLST_FDO")->width(),
                     ui::Twips::aPixeles(3000));
        w->seleccionImagen(5);
        QFrame *marca = ::control<QFrame>(*w, "PanelImagenesLST_IMGsel");
        // 30 twips round the frame of image 5, first column, third row.
        const int lado = ::control<documents::PanelImagenes>(*w, "PanelImagenes")->lado();
        // Image 5 is in row index 2 of the first column. Frames start at 45 and repeat every lado
        // + 45, and the mark stands out by 30 on each side. With a side of 1500 the top is 45 + 2
        // * 1545 - 30 = 3105, the left 45 - 30 = 15 and the size 1560.
        QCOMPARE(twips(marca), QRect(15, 45 + 2 * (lado + 45) - 30, lado + 60, lado + 60));
        QVERIFY(marca->isVisibleTo(w));
        const int arriba =
            marca
                ->mapTo(::control<QScrollArea>(*w, "PanelImagenesLST_FDO")->viewport(),
                        QPoint(0, 0))
                .y();
        // Measured in the viewport, so it tells how far the list was scrolled: the mark ends up 30
        // twips, or 2 pixels, below the upper edge.
        QCOMPARE(ui::Twips::dePixeles(arriba), 30);
        w->proFormUI_SeleccionOcultar();
        QVERIFY(marca->isHidden());
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenSeleccion(),
                 0);
    }

    // Counts are not bound to 8 bits: image 300 is selected, marked and shown.
    void trescientasImagenes()
    {
        // The number is chosen to be over 255. Kept in 8 bits, 300 would turn into 300 - 256 = 44,
        // and the title checked below would read "Imagen 44".
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        const QString ruta = imagen("gris", Qt::gray);
        for (int i = 1; i <= 300; ++i)
            w->proModulo_Imagen_Agregar(ruta, QString("Imagen %1").arg(i), false);
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenesCant(),
                 300);
        w->seleccionImagen(300);
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenSeleccion(),
                 300);
        QCOMPARE(::control<QLineEdit>(*w, "FormDatosTituloTXT")->text(), QString("Imagen 300"));
        QFrame *marca = ::control<QFrame>(*w, "PanelImagenesLST_IMGsel");
        QVERIFY(marca->isVisibleTo(w));
        QScrollArea *vista = ::control<QScrollArea>(*w, "PanelImagenesLST_FDO");
        // Showing the last picture takes the list to its end. The check after it makes sure the
        // maximum is above 0, as otherwise 0 would equal 0 without any scrolling.
        QCOMPARE(vista->verticalScrollBar()->value(), vista->verticalScrollBar()->maximum());
        QVERIFY(vista->verticalScrollBar()->maximum() > 0);
        const QRect visible(QPoint(0, 0), vista->viewport()->size());
        // The mark's rectangle is moved into the viewport's coordinates and must overlap the
        // visible part. Being shown is not enough, because a widget scrolled out of sight still
        // counts as visible to the window.
        QVERIFY(visible.intersects(
            QRect(marca->mapTo(vista->viewport(), QPoint(0, 0)), marca->size())));
    }

    void listasDesplegables()
    {
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        QLineEdit *clasificacion = ::control<QLineEdit>(*w, "ItemListTXT", 1);
        // F4 opens the drop-down from the keyboard. One list widget serves both boxes, so its
        // items and height are checked again when the second box opens it.
        QTest::keyClick(clasificacion, Qt::Key_F4);
        QVERIFY(!::control<QFrame>(*w, "ItemListadoFRM")->isHidden());
        // Fourteen items including an empty one at the top, which is why the first real
        // classification is at index 1.
        QCOMPARE(::control<QListWidget>(*w, "ItemListadoLST")->count(), 14);
        QCOMPARE(::control<QListWidget>(*w, "ItemListadoLST")->item(1)->text(), QString("Nueva"));
        const QRect lista = twips(::control<QFrame>(*w, "ItemListadoFRM"));
        QCOMPARE(lista.height(), 2190);
        // The list's top is in twips and the box's position in pixels, hence the factor 15. For
        // the classification the list has to open downwards.
        QVERIFY(lista.top() >
                ::control<QFrame>(*w, "ItemListMCO", 1)->mapTo(w, QPoint(0, 0)).y() * 15);
        QTest::keyClick(::control<QListWidget>(*w, "ItemListadoLST"), Qt::Key_Escape);
        QVERIFY(::control<QFrame>(*w, "ItemListadoFRM")->isHidden());

        clasificacion->clear();
        QTest::keyClicks(clasificacion, "Consulta");
        QVERIFY(::control<QFrame>(*w, "ItemListadoFRM")->isHidden());
        // The box holds 30 characters at most: "Consulta" has 8, thirty more are typed, and the
        // text stops at 30 instead of reaching 38.
        QTest::keyClicks(clasificacion, QString(30, 'x'));
        QCOMPARE(clasificacion->text().size(), 30);
        QVERIFY(w->estado().ZUVDOCvFormDatosCambios);

        // The empty first item clears the classification.
        w->ItemListBTN_Click(1);
        ::control<QListWidget>(*w, "ItemListadoLST")->setCurrentRow(0);
        QTest::keyClick(::control<QListWidget>(*w, "ItemListadoLST"), Qt::Key_Return);
        QCOMPARE(clasificacion->text(), QString());
        QVERIFY(::control<QFrame>(*w, "ItemListadoFRM")->isHidden());

        // The images-per-sheet box opens its list above it and takes list items only.
        QLineEdit *porHoja = ::control<QLineEdit>(*w, "ItemListTXT", 2);
        // The images-per-sheet box lives in the print pop-up, so that has to be open before the
        // box can be used.
        w->proMenuImprimir_Mostrar();
        QTest::keyClick(porHoja, Qt::Key_F4);
        QCOMPARE(::control<QListWidget>(*w, "ItemListadoLST")->count(), 4);
        QCOMPARE(twips(::control<QFrame>(*w, "ItemListadoFRM")).height(), 1440);
        QVERIFY(::control<QFrame>(*w, "ItemListadoFRM")->geometry().bottom() <
                ::control<QFrame>(*w, "ItemListMCO", 2)->mapTo(w, QPoint(0, 0)).y());
        ::control<QFrame>(*w, "ItemListadoFRM")->hide();
        QTest::keyClicks(porHoja, "7");
        // A typed digit is refused and the old value stays, since values are to come from the
        // list. Delete is allowed and empties the box.
        QCOMPARE(porHoja->text(), QString("1"));
        QTest::keyClick(porHoja, Qt::Key_Delete);
        QCOMPARE(porHoja->text(), QString());
        QTest::mouseClick(porHoja, Qt::LeftButton);
        QVERIFY(!::control<QFrame>(*w, "ItemListadoFRM")->isHidden());
        ::control<QListWidget>(*w, "ItemListadoLST")->setCurrentRow(2);
        // Takes the current item just as Enter or a click would. Index 2 of the four items is the
        // value 4.
        w->ItemListadoLST_Tomar();
        QCOMPARE(porHoja->text(), QString("4"));
    }

    // On a stored entry, driven as a user: choosing the images per sheet
    // from the drop-down keeps the print pop-up open. The list hands the
    // focus back to its box, not to the page's first value box, whose
    // arrival closes every pop-up.
    void imagenesPorHojaConElRaton()
    {
        QVERIFY(entradaGuardada(1, "Control"));
        APLwDocumentos *w = abrir(parametros(2, 1));
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QFrame *menu = ::control<QFrame>(*w, "BotonImprimirMenu");
        QFrame *marco = ::control<QFrame>(*w, "ItemListadoFRM");
        QListWidget *lista = ::control<QListWidget>(*w, "ItemListadoLST");
        QLineEdit *porHoja = ::control<QLineEdit>(*w, "ItemListTXT", 2);
        // Opened through its button, because how the pop-up closes depends on where the focus
        // goes, and a direct call would skip that part.
        clicComoPersona(::control<ui::BotonPlano>(*w, "BotonImprimirOpciones"));
        QVERIFY(menu->isVisible());
        // Two choices in a row: the second starts from a value already changed and from the focus
        // left by the first, so a pop-up that survives just once is caught.
        for (const char *valor : {"4", "9"}) {
            clicComoPersona(::control<ui::BotonPlano>(*w, "ItemListBTN", 2));
            QVERIFY(marco->isVisible());
            const QList<QListWidgetItem *> items = lista->findItems(valor, Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            const QPoint centro =
                lista->viewport()->mapTo(w, lista->visualItemRect(items.first()).center());
            // The click is given to the native window at the item's place and Qt finds the widget
            // there. That brings the real focus changes with it, which a click sent to the list
            // itself might not.
            QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, centro);
            QCOMPARE(porHoja->text(), QString(valor));
            QVERIFY(marco->isHidden());
            QVERIFY2(menu->isVisible(), valor);
            QVERIFY(porHoja->hasFocus());
        }
    }

    // The label works as a switch: the first click stops the timer and says so in the tool tip,
    // the second starts it again. The timer runs from the moment a new entry opens.
    void tiempoTranscurrido()
    {
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        QVERIFY(::control<QTimer>(*w, "PanelResumenTiempo")->isActive());
        QTest::mouseClick(::control<QLabel>(*w, "PanelResumenCONT"), Qt::LeftButton);
        QVERIFY(!::control<QTimer>(*w, "PanelResumenTiempo")->isActive());
        QCOMPARE(::control<QLabel>(*w, "PanelResumenCONT")->toolTip(), QString("PAUSADO"));
        QTest::mouseClick(::control<QLabel>(*w, "PanelResumenCONT"), Qt::LeftButton);
        QVERIFY(::control<QTimer>(*w, "PanelResumenTiempo")->isActive());
        QCOMPARE(::control<QLabel>(*w, "PanelResumenCONT")->toolTip(), QString("Horas:Minutos"));
    }

    // Both rows start from the same red picture. In the first the editor is dismissed and red must
    // remain; in the second a blue picture is accepted and must reach the thumbnail and the page.
    void editorDeImagen_data()
    {
        QTest::addColumn<int>("proceso");
        QTest::addColumn<bool>("aceptar");
        QTest::newRow("guardada, sin aceptar") << 2 << false;
        QTest::newRow("nueva, aceptada") << 1 << true;
    }
    void editorDeImagen()
    {
        QFETCH(int, proceso);
        QFETCH(bool, aceptar);
        const QString ruta = imagen("roja", Qt::red);
        QVERIFY(entradaGuardada(1, "Control"));
        // QFile::copy() does not overwrite and returns false if the target exists. The first data
        // row leaves its copy in the archive folder, so it is removed before the next.
        QFile::remove(data::sesion().ZUVGLvCarpetaArchivo + "roja.png");
        QVERIFY(QFile::copy(ruta, data::sesion().ZUVGLvCarpetaArchivo + "roja.png"));
        QVERIFY(m_clinica->ejecutar("INSERT INTO DocumentosD (NoHistoria, NoDocumento, Nombre, "
                                    "Archivo) VALUES (?, ?, ?, ?)",
                                    {"1234", 1, "Rodilla", "roja.png"}));
        APLwDocumentos *w = abrir(parametros(proceso, 1));
        QVERIFY(w);
        // A new entry does not load the stored picture, so it is added by hand. In the other row
        // the window has already read it from the archive folder.
        if (proceso == 1)
            w->proModulo_Imagen_Agregar(ruta, "Rodilla", false);
        w->proFormDatos_Abrir(false);
        int procesoVisto = -1;
        QString titulo;
        QImage azul(80, 20, QImage::Format_RGB32);
        azul.fill(Qt::blue);
        const auto antes = plataforma().alEjecutar;
        // The handler set below refers to local variables of this test. The guard puts the earlier
        // one back however the test ends, so the handler cannot be called once those are gone.
        const auto volver = qScopeGuard([&] { plataforma().alEjecutar = antes; });
        plataforma().alEjecutar = [&](QDialog &d) {
            // Runs while the editor window would be open. It notes the mode and title the editor
            // was given, and leaves other windows to the previous handler, which is why that one
            // was copied first.
            auto *editor = qobject_cast<images::APLwImagenes *>(&d);
            if (!editor)
                return antes(d);
            procesoVisto = editor->proceso();
            titulo = editor->findChild<QLabel *>("BarraTituloTXT")->text();
            if (!aceptar)
                return int(QDialog::Rejected);
            // Blue pasted over the whole canvas, as the user would.
            QGuiApplication::clipboard()->setImage(azul.scaled(editor->imagen().size()));
            ::control<ui::BotonPlano>(*editor, "BarraBTN_EdicionPegar")->click();
            // The clipboard belongs to the whole desktop session, so the test picture is taken out
            // again once it has been pasted.
            QGuiApplication::clipboard()->clear();
            ::control<ui::BotonPlano>(*editor, "BotonAceptar")->click();
            return d.result();
        };
        MiniaturaImagen *m = ::control<documents::PanelImagenes>(*w, "PanelImagenes")->miniatura(1);
        QVERIFY(m);
        QTest::mouseClick(m, Qt::LeftButton);
        // The double click opens the editor, and it returns only after the handler has answered,
        // so the values noted there are ready on the next line. A mode still at -1 would mean that
        // no editor was opened.
        QTest::mouseDClick(m, Qt::LeftButton);
        QCOMPARE(procesoVisto, proceso);
        QCOMPARE(titulo, QString("Rodilla"));
        // The session's mark for an accepted dialog must be down again afterwards in both rows.
        // Left up, it could be taken as the answer of the next dialog.
        QVERIFY(!data::sesion().dialogoAceptado());
        const QRgb color = (aceptar ? QColor(Qt::blue) : QColor(Qt::red)).rgb();
        QCOMPARE(m->imagen().pixel(0, 0), color);
        QCOMPARE(w->estado().ZUVDOCvFormDatosCambios, aceptar);
        QVERIFY(::control<QLabel>(*w, "ImagenPAG")->isVisibleTo(w));
        // The thumbnail and the large picture on the page are separate copies on screen. Both are
        // read, since updating just one would leave the user looking at the old drawing.
        QCOMPARE(::control<QLabel>(*w, "ImagenPAG")->pixmap().toImage().pixel(1, 1), color);
    }

    // ---- storing and the read-only view ------------------------------------

    void vistaTrasGuardar_data()
    {
        QTest::addColumn<bool>("imprimir");
        QTest::newRow("con derecho de imprimir") << true;
        QTest::newRow("sin derecho de imprimir") << false;
    }
    // After saving, the same window turns into the view of a stored entry: save controls and the
    // timer go, print controls appear. The right to print decides whether those are enabled, not
    // whether they are shown.
    void vistaTrasGuardar()
    {
        QFETCH(bool, imprimir);
        data::sesion().ZUVGLvPermisoDocumentosClinicosImprimir = imprimir;
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        texto(w, Arreglo::TXT, 1)->setText("Cefalea");
        // The key is sent to the title box and not to the changed field, so the shortcut is seen
        // to work from elsewhere in the window.
        QTest::keyClick(::control<QLineEdit>(*w, "FormDatosTituloTXT"), Qt::Key_G,
                        Qt::ControlModifier);
        QCOMPARE(filasEvolucion(), 1);
        QCOMPARE(w->estado().ZUVDOCvFormDatosProceso, 2);
        QVERIFY(!::control<ui::BotonPlano>(*w, "BotonGuardar")->isVisible());
        QVERIFY(!::control<ui::BotonPlano>(*w, "BotonGuardar")->isEnabled());
        QVERIFY(::control<ui::BotonPlano>(*w, "BotonImprimir")->isVisible());
        QVERIFY(::control<ui::BotonPlano>(*w, "BotonImprimirOpciones")->isVisible());
        QCOMPARE(::control<ui::BotonPlano>(*w, "BotonImprimir")->isEnabled(), imprimir);
        QCOMPARE(::control<ui::BotonPlano>(*w, "BotonImprimirOpciones")->isEnabled(), imprimir);
        QVERIFY(!::control<QTimer>(*w, "PanelResumenTiempo")->isActive());
        QVERIFY(!::control<QLabel>(*w, "PanelResumenCONT")->isVisible());
        QVERIFY(!::control<QLineEdit>(*w, "FormDatosTituloTXT")->isEnabled());
        QVERIFY(!::control<QLineEdit>(*w, "ItemListTXT", 1)->isEnabled());
        // Once stored, neither the key nor the button stores it again.
        QTest::keyClick(::control<QLineEdit>(*w, "FormDatosTituloTXT"), Qt::Key_G,
                        Qt::ControlModifier);
        ::control<ui::BotonPlano>(*w, "BotonGuardar")->click();
        // Called directly, without the button or the key in between, the save itself has to refuse
        // in this mode. The row count after it shows that three attempts stored nothing more.
        QVERIFY(!w->proFormDatos_Guardar());
        QCOMPARE(filasEvolucion(), 1);
        QCOMPARE(::control<ui::BotonPlano>(*w, "BotonGuardar")->text(), QString("OK"));
        QVERIFY(w->close());
    }

    // ---- the close prompt --------------------------------------------------

    void cierre_data()
    {
        // Each row sets the situation and the answers, and then what must follow: whether the
        // window closes, how many rows are stored, which recovery calls are made and which notice
        // comes after the question.
        QTest::addColumn<bool>("cambiar");
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("confirmar"); // the save confirmation's answer
        QTest::addColumn<bool>("guarda");    // what the temporary save answers
        QTest::addColumn<bool>("cierra");
        QTest::addColumn<int>("filas");
        QTest::addColumn<QStringList>("recuperacion");
        QTest::addColumn<QString>("aviso");
        const QString noSeGuardo = core::kNoSeGuardo;
        const int si = int(ui::Respuesta::Si);
        const int no = int(ui::Respuesta::No);
        const int cancelar = int(ui::Respuesta::Cancelar);
        // The queued answer is not used in this row, as the question must not appear at all.
        // init() removes it before the next one.
        QTest::newRow("sin cambios")
            << false << 0 << si << true << true << true << 0 << QStringList() << "";
        QTest::newRow("sí, guardada")
            << true << 0 << si << true << true << true << 1 << QStringList{"entradaGuardada"} << "";
        // The clinician's own "Cancelar" to the confirmation is the last word.
        QTest::newRow("sí, confirmación cancelada")
            << true << 0 << si << false << true << false << 0 << QStringList() << "";
        // In session mode 1 "Sí" does not write to the database. The entry is handed to the
        // recovery copies and the window closes if that succeeds. In the row below it fails, so
        // the window stays and a second message says that nothing was kept.
        QTest::newRow("respaldo, sí, pendiente") << true << 1 << si << true << true << true << 0
                                                 << QStringList{"Recuperar_Guardar 0"} << "";
        QTest::newRow("respaldo, sí, sin pendiente")
            << true << 1 << si << true << false << false << 0 << QStringList{"Recuperar_Guardar 0"}
            << noSeGuardo;
        // "No" also deletes the recovery copy, so the text given up is not offered again later.
        // "Cancelar" touches neither the store nor the copies.
        QTest::newRow("no") << true << 0 << no << true << true << true << 0
                            << QStringList{"Recuperar_Eliminar"} << "";
        QTest::newRow("cancelar") << true << 0 << cancelar << true << true << false << 0
                                  << QStringList() << "";
    }
    void cierre()
    {
        QFETCH(bool, cambiar);
        QFETCH(int, modo);
        QFETCH(int, respuesta);
        QFETCH(bool, confirmar);
        QFETCH(bool, guarda);
        QFETCH(bool, cierra);
        QFETCH(int, filas);
        QFETCH(QStringList, recuperacion);
        QFETCH(QString, aviso);
        data::sesion().ZUVGLvSesionModo = modo;
        // Mode 1 alone is not enough to keep an entry as pending. As derechos_data() lays out, it
        // takes the backup right too, and the right to create is removed so that it cannot be the
        // reason.
        if (modo == 1) {
            data::sesion().ZUVGLvPermisoDocumentosClinicosCrear = false;
            data::sesion().ZUVGLvPermisoDocumentosClinicosCrearRespaldo = true;
        }
        m_confirmar = confirmar;
        m_recuperacion.guarda = guarda;
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        if (cambiar)
            QTest::keyClicks(texto(w, Arreglo::TXT, 1), "Dolor");
        QCOMPARE(w->estado().ZUVDOCvFormDatosCambios, cambiar);
        plataforma().respuestas.enqueue(ui::Respuesta(respuesta));
        QTest::mouseClick(::control<ui::BotonPlano>(*w, "FormBarraTituloBTN_Cerrar"),
                          Qt::LeftButton);
        // The pointer is looked up in the list and not followed, since the window may already be
        // gone in the rows that close.
        QCOMPARE(entrada_programa::editoresVisibles().contains(w), !cierra);
        QCOMPARE(filasEvolucion(), filas);
        QCOMPARE(m_recuperacion.llamadas, recuperacion);
        const QStringList vistos = textos();
        if (!cambiar) {
            QVERIFY(vistos.isEmpty());
            return;
        }
        const QString pregunta =
            modo == 1 ? "¡Oh oh! usted realizó algunos cambios pero accedió a través de un "
                        "RESPALDO DE SEGURIDAD ¿desea guardarlos como PENDIENTE? y recuperar luego"
                      : core::kCambiosSinGuardar;
        QCOMPARE(vistos.value(0), pregunta);
        QCOMPARE(plataforma().mensajes.first().mensaje.icono, ui::IconoMensaje::Exclamacion);
        QCOMPARE(plataforma().mensajes.first().mensaje.botones, ui::BotonesMensaje::SiNoCancelar);
        // One message is the question itself; a second is expected only in the row that gives a
        // notice. The count catches an extra box that the texts alone would not.
        QCOMPARE(vistos.size(), aviso.isEmpty() ? 1 : 2);
        if (!aviso.isEmpty())
            QCOMPARE(vistos.last(), aviso);
        // Read only when the window stayed open: in the other rows it deletes itself and w no
        // longer points to anything. The typed text must have survived the attempt.
        if (!cierra)
            QCOMPARE(texto(w, Arreglo::TXT, 1)->text(), QString("Dolor"));
    }

    // A store that fails (a field without its column) reports it, keeps
    // nothing in the store and keeps the window with what was typed.
    void cierreConGuardadoFallido()
    {
        // Defined in the structure but without a column in the table, so the window shows the
        // field and the database refuses the insert.
        QVERIFY(campo(3, "inexistente", "TXTCT", "50"));
        const auto quitar = qScopeGuard([this] {
            m_clinica->ejecutar("DELETE FROM EstructuraDocumentosD WHERE Campo = ?",
                                {"inexistente"});
        });
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        QTest::keyClicks(texto(w, Arreglo::TXT, 1), "Dolor");
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        // close() returns false when the window refuses, which is how a failed save after "Sí"
        // keeps it open.
        QVERIFY(!w->close());
        QCOMPARE(entrada_programa::editoresVisibles(), QList<APLwDocumentos *>{w});
        QCOMPARE(filasEvolucion(), 0);
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        // The save's own notice is the last word: the entry was kept in this
        // computer, so no box adds that leaving loses it.
        QVERIFY2(textos().last().startsWith("LEA ÉSTO: ¡EL DOCUMENTO NO SE GUARDÓ!"),
                 qPrintable(textos().last()));
        QVERIFY(!textos().contains(QString(core::kNoSeGuardo)));
        QCOMPARE(texto(w, Arreglo::TXT, 1)->text(), QString("Dolor"));
        QVERIFY(w->estado().ZUVDOCvFormDatosCambios);
        // The entry is still a new one. Had the mode moved to 2, the window would be read-only and
        // the user could not try the save again.
        QCOMPARE(w->estado().ZUVDOCvFormDatosProceso, 1);
    }

    // A required field left empty: "Sí" to the close question marks it and
    // says so, once; nothing adds that "something happened".
    void cierreConCampoMarcado()
    {
        QVERIFY(m_clinica->ejecutar(
            "UPDATE EstructuraDocumentosD SET Requerido = ? WHERE Documento = ? AND Campo = ?",
            {"1", "EVOLUCION", "motivo"}));
        const auto opcional = qScopeGuard([this] {
            m_clinica->ejecutar("UPDATE EstructuraDocumentosD SET Requerido = ? WHERE Campo = ?",
                                {"0", "motivo"});
        });
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        QLineEdit *motivo = texto(w, Arreglo::TXT, 1);
        // Two letters are typed and deleted again. The field ends up empty, as the required check
        // needs, while the entry still counts as changed, without which the close question would
        // not appear.
        QTest::keyClicks(motivo, "Do");
        QTest::keyClick(motivo, Qt::Key_Backspace);
        QTest::keyClick(motivo, Qt::Key_Backspace);
        QVERIFY(w->estado().ZUVDOCvFormDatosCambios);
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        QVERIFY(!w->close());
        // Exactly two texts in this order: the question, then the notice about the marked field. A
        // third message would make the comparison fail.
        QCOMPARE(textos(), (QStringList{core::kCambiosSinGuardar, verificacion::kAvisoCampos}));
        QCOMPARE(filasEvolucion(), 0);
        QVERIFY(w->estado().ZUVDOCvFormDatosCambios);
    }

    // ---- through the main window -------------------------------------------

    // The whole road: the sign-in window, the patient, the structures menu,
    // typing, Ctrl+G and the real save confirmation.
    void desdeElInicioDeSesion()
    {
        // Throws away the session prepared by init(), so that user, rights and folders have to
        // come from signing in, as in the running program.
        data::reiniciarSesion();
        mainwindow::APLwAPP *principal = entrada_programa::iniciarSesion("Ana Pérez", "CLAVE");
        QVERIFY(principal);
        // The main window is owned by this test. The guard deletes it also when a check returns
        // early.
        const auto cerrar = qScopeGuard([principal] { delete principal; });
        QCOMPARE(data::sesion().ZUVGLvUsuarioNombre, QString("Ana Pérez"));

        principal->componentes()->paciente()->proAPP_proPacienteABRIR("1234", "Paciente Ejemplo");
        QCOMPARE(data::sesion().ZUVGLvPacienteNoHistoria, QString("1234"));
        principal->componentes()->barraLateral()->proAgregarClick();
        // Menu entries are numbered from 0 in their object names. The first belongs to the one
        // structure that exists, so its caption must be that structure's title.
        auto *item = principal->findChild<QPushButton *>("FormMenuDOCS_Item(0)");
        QVERIFY(item);
        QCOMPARE(item->text(), QString("Evolución médica"));
        item->click();
        QCOMPARE(entrada_programa::editoresVisibles().size(), 1);
        APLwDocumentos *w = entrada_programa::editoresVisibles().first();
        QCOMPARE(w->windowTitle(), QString("Paciente Ejemplo - Evolución médica"));
        QTest::keyClicks(texto(w, Arreglo::TXT, 1), "Control de rutina");
        QTest::keyClicks(texto(w, Arreglo::NUM, 2), "72");
        // Ctrl+G is pressed while the number box still has the typing in it, so the value must be
        // taken over without leaving the box first. The 72 read from the database below confirms
        // it.
        QTest::keyClick(texto(w, Arreglo::NUM, 2), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(plataforma().dialogos, QStringList{"APLwDocumentosGuardar"});
        const data::ResultadoBd r = data::Bd::consultar(
            m_clinica->cadenaDatos(), "SELECT * FROM EVOLUCION WHERE NoHistoria = ?", {"1234"});
        QCOMPARE(r.filas.size(), 1);
        QCOMPARE(r.valor(0, "motivo").toString(), QString("Control de rutina"));
        QCOMPARE(r.valor(0, "peso").toInt(), 72);
        // The user on the stored header is the one who signed in, not the "Administrador" that the
        // other tests see in the summary.
        QCOMPARE(data::Bd::consultar(m_clinica->cadenaDatos(),
                                     "SELECT RegistroUsuario FROM Documentos WHERE NoHistoria = ?",
                                     {"1234"})
                     .valor(0, "RegistroUsuario")
                     .toString(),
                 QString("Ana Pérez"));
        QVERIFY(w->close());
    }

    // Closing the main window asks each changed editor; Cancel keeps both.
    void cierreDelProgramaPreguntaAlEditor()
    {
        mainwindow::APLwAPP principal;
        QVERIFY(principal.proIniciar_Interfaz());
        principal.show();
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        QTest::keyClicks(texto(w, Arreglo::TXT, 1), "Dolor");
        // Queued for the editor's question, which the main window's closing brings up. The answer
        // must hold back both windows, and no end of the program may be recorded.
        plataforma().respuestas.enqueue(ui::Respuesta::Cancelar);
        QVERIFY(!principal.close());
        QVERIFY(principal.isVisible());
        QCOMPARE(entrada_programa::editoresVisibles(), QList<APLwDocumentos *>{w});
        QCOMPARE(textos(), QStringList{core::kCambiosSinGuardar});
        QVERIFY(plataforma().terminaciones.isEmpty());
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        QVERIFY(principal.close());
        // Waits for the editor to go, since its deletion is left to the event loop.
        QTRY_VERIFY(entrada_programa::editoresVisibles().isEmpty());
    }

    // The entry's documents, prescriptions, pictures and classification are
    // held in the window's state as the user builds and edits them: the
    // lists show that state, and a store writes it.
    void contenidoEnElEstado()
    {
        APLwDocumentos *w = abrir(parametros(1));
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The main document is the state's; the summary's Tag only shows it.
        QCOMPARE(w->estado().ZUVDOCvEstructuraPrincipal, QString("EVOLUCION"));
        QCOMPARE(w->estado().ZUVDOCvTituloPrincipal, QString("Evolución médica"));
        ::control<QLabel>(*w, "PanelResumen_LBL", 2)->setProperty("Tag", "OTRA");
        // Nothing is selected while adding, so the clicks further down are what brings the items
        // to the page. The Tag changed to "OTRA" above stays that way until the end: wherever the
        // structure was taken from the label, it would now show.
        w->proModulo_Documento_Agregar("EVOLUCION", "Anexo", false, 0);
        w->proModulo_Prescripcion_Agregar("Receta", "Ibuprofeno", false, 0, false);
        w->proModulo_Prescripcion_Agregar("Otra", "Reposo", false, 0, false);
        w->proModulo_Imagen_Agregar(imagen("roja", Qt::red), "Roja", false);
        w->proModulo_Imagen_Agregar(imagen("azul", Qt::blue), "Azul", false);
        QLineEdit *titulo = ::control<QLineEdit>(*w, "FormDatosTituloTXT");
        // Renames whatever is on the page. The events in the middle have to run, because the old
        // name is selected after the focus arrives; without that, the typed letters would be added
        // to it.
        const auto renombrar = [titulo](const QString &nombre) {
            clicComoPersona(titulo);
            QCoreApplication::processEvents(); // the focus selects the old name
            QTest::keyClicks(titulo, nombre);
            QTest::keyClick(titulo, Qt::Key_Return);
        };

        // The second prescription: typing on its sheet, then a new name.
        ui::Rejilla *recetas = ::control<ui::Rejilla>(*w, "PanelPrescripcionesLST");
        QTest::mouseClick(
            w->windowHandle(), Qt::LeftButton, {},
            recetas->viewport()->mapTo(w, recetas->visualItemRect(recetas->item(1, 0)).center()));
        QCOMPARE(w->estado().ZUVDOCvFormDatosTipo, 2);
        auto *hoja =
            ::control<HojaPrescripcion>(*w, "Formulario", w->estado().ZUVDOCvFormularioIndice);
        clicComoPersona(controlHoja<QPlainTextEdit>(*hoja, "Formulario_TextoPresc"));
        // Ctrl+End puts the cursor behind the existing "Reposo", so the typed words follow it and
        // give "Reposo por tres dias".
        QTest::keyClick(controlHoja<QPlainTextEdit>(*hoja, "Formulario_TextoPresc"), Qt::Key_End,
                        Qt::ControlModifier);
        QTest::keyClicks(controlHoja<QPlainTextEdit>(*hoja, "Formulario_TextoPresc"),
                         " por tres dias");
        renombrar("Reposo en casa");

        // The first picture renamed, the second one removed.
        auto *imagenes = ::control<documents::PanelImagenes>(*w, "PanelImagenes");
        clicComoPersona(imagenes->miniatura(1));
        QCOMPARE(w->estado().ZUVDOCvFormDatosTipo, 3);
        renombrar("Frente");
        clicComoPersona(imagenes->miniatura(2));
        QCOMPARE(imagenes->ZUVDOCvImagenSeleccion(), 2);
        // Removing asks first, so the "Sí" has to be queued before the click on the button. The
        // picture removed is the selected one, number 2.
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        clicComoPersona(::control<ui::BotonPlano>(*w, "BotonQuitar"));

        QLineEdit *clasificacion = ::control<QLineEdit>(*w, "ItemListTXT", 1);
        clicComoPersona(clasificacion);
        QTest::keyClicks(clasificacion, "Control");

        // A reference into the window, not a copy. It follows later changes, which is why the
        // number of documents can be read again after the annex is removed without asking for the
        // state once more.
        const documents::EstadoEditor &e = w->estado();
        QCOMPARE(e.ZUVDOCvDocumentos.size(), 2);
        QCOMPARE(e.ZUVDOCvDocumentos.at(0).estructura, QString("EVOLUCION"));
        QCOMPARE(e.ZUVDOCvDocumentos.at(0).titulo, QString("Evolución médica"));
        QCOMPARE(e.ZUVDOCvDocumentos.at(1).titulo, QString("Anexo"));
        QCOMPARE(e.ZUVDOCvPrescripciones.size(), 2);
        QCOMPARE(e.ZUVDOCvPrescripciones.at(0).nombre, QString("Receta"));
        QCOMPARE(e.ZUVDOCvPrescripciones.at(0).texto, QString("Ibuprofeno"));
        QCOMPARE(e.ZUVDOCvPrescripciones.at(1).nombre, QString("Reposo en casa"));
        QCOMPARE(e.ZUVDOCvPrescripciones.at(1).texto, QString("Reposo por tres dias"));
        QCOMPARE(e.ZUVDOCvImagenes.size(), 1);
        QCOMPARE(e.ZUVDOCvImagenes.first().nombre, QString("Frente"));
        // The colour tells which picture is left. The name alone would not show a removal that
        // took the wrong image and kept the right title.
        QCOMPARE(e.ZUVDOCvImagenes.first().imagen.pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(e.ZUVDOCvClasificacion, QString("Control"));

        // The lists show it.
        QCOMPARE(recetas->celda(2, 1), QString("Reposo en casa"));
        QCOMPARE(recetas->celda(2, 2), QString("Reposo por tres dias"));
        QCOMPARE(imagenes->ZUVDOCvImagenesCant(), 1);
        QCOMPARE(imagenes->miniatura(1)->toolTip(), QString("Frente"));

        // The annex removed (one entry holds a structure once in the store).
        ui::Rejilla *documentos = ::control<ui::Rejilla>(*w, "PanelDocumentosLST");
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {},
                          documentos->viewport()->mapTo(
                              w, documentos->visualItemRect(documentos->item(1, 0)).center()));
        QCOMPARE(w->estado().ZUVDOCvFormDatosTipo, 1);
        // Needed again for the annex: each removal asks its own question and uses up one answer.
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        clicComoPersona(::control<ui::BotonPlano>(*w, "BotonQuitar"));
        QCOMPARE(e.ZUVDOCvDocumentos.size(), 1);
        QCOMPARE(e.ZUVDOCvDocumentos.first().titulo, QString("Evolución médica"));

        // A copy kept of it is named after, and headed by, the state's main document.
        QTemporaryDir copias;
        // A folder of its own for this copy, so that the listing below finds one file and nothing
        // from elsewhere.
        data::sesion().ZUVGLvCarpetaRecuperacion = copias.path() + "/";
        QVERIFY(w->proGeneral_Recuperar_Guardar(1));
        const QStringList copia =
            QDir(copias.path())
                .entryList({QString("*") + data::Recuperacion::kAutomatico}, QDir::Files);
        QCOMPARE(copia.size(), 1);
        // The name starts with date, patient and structure, here "20240315-1234-EVOLUCION-". It
        // must come from the state: taken from the Tag, it would say OTRA, and so would the file's
        // first line, read next.
        QVERIFY2(copia.first().startsWith(e.ZUVDOCvFormDatosFecha.toString("yyyyMMdd") +
                                          "-1234-EVOLUCION-"),
                 qPrintable(copia.first()));
        QFile cabecera(copias.filePath(copia.first()));
        QVERIFY(cabecera.open(QIODevice::ReadOnly));
        QCOMPARE(cabecera.readLine(), QByteArray("EVOLUCION\r\n"));

        // A store writes it.
        const EntradaClinica entrada = w->entradaActual();
        QCOMPARE(entrada.documentos.size(), 1);
        QCOMPARE(entrada.documentos.first().estructura, QString("EVOLUCION"));
        QCOMPARE(entrada.prescripciones,
                 (QVector<QPair<QString, QString>>{{"Receta", "Ibuprofeno"},
                                                   {"Reposo en casa", "Reposo por tres dias"}}));
        QCOMPARE(entrada.imagenes, QStringList{"Frente"});
        QCOMPARE(entrada.clasificacion, QString("Control"));
        // The confirmation opened by this click is answered by the handler from initTestCase(),
        // with m_confirmar at true, so the entry is stored by the time the click returns.
        clicComoPersona(::control<ui::BotonPlano>(*w, "BotonGuardar"));
        QCOMPARE(w->estado().ZUVDOCvFormDatosProceso, 2);
        // Sorted by name so that the row numbers are fixed: "Receta" comes before "Reposo en
        // casa". Without an order the database may return them either way.
        const data::ResultadoBd p = data::Bd::consultar(
            m_clinica->cadenaDatos(),
            "SELECT Nombre, Prescripcion FROM DocumentosP WHERE NoHistoria = ? ORDER BY Nombre",
            {"1234"});
        QVERIFY(p.ok);
        QCOMPARE(p.filas.size(), 2);
        QCOMPARE(p.valor(0, "Nombre").toString(), QString("Receta"));
        QCOMPARE(p.valor(1, "Nombre").toString(), QString("Reposo en casa"));
        QCOMPARE(p.valor(1, "Prescripcion").toString(), QString("Reposo por tres dias"));
        const data::ResultadoBd d =
            data::Bd::consultar(m_clinica->cadenaDatos(),
                                "SELECT Nombre FROM DocumentosD WHERE NoHistoria = ?", {"1234"});
        QVERIFY(d.ok);
        // One row: the picture that was removed before saving must not reach the store.
        QCOMPARE(d.filas.size(), 1);
        QCOMPARE(d.valor(0, "Nombre").toString(), QString("Frente"));
        const data::ResultadoBd c = data::Bd::consultar(
            m_clinica->cadenaDatos(), "SELECT Clasificacion FROM Documentos WHERE NoHistoria = ?",
            {"1234"});
        QCOMPARE(c.valor(0, "Clasificacion").toString(), QString("Control"));
        // Counted without a patient filter. The removed annex had the same structure, so a second
        // row here would mean it had been written after all.
        QCOMPARE(
            data::Bd::consultar(m_clinica->cadenaDatos(), "SELECT COUNT(*) AS n FROM EVOLUCION", {})
                .valor(0, "n")
                .toInt(),
            1);
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots in the
// order they are declared. The include after it brings in the meta-object code, necessary because
// the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TstAPLwDocumentos)
#include "tst_aplwdocumentos.moc"
