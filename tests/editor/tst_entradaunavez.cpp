#include "app/Programa.h"
#include "core/Regional.h"
#include "core/Servicios.h"
#include "core/Textos.h"
#include "data/ArchivosRecuperacion.h"
#include "data/Bd.h"
#include "data/Conexiones.h"
#include "data/EntradasRecuperacion.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "documents/ArreglosCampos.h"
#include "documents/GuardarEntrada.h"
#include "documents/PaginaCampos.h"
#include "editor/APLwDocumentos.h"
#include "editor/APLwDocumentosPendientes.h"
#include "editor/RecuperacionEditor.h"
#include "editor/TomaRecuperacion.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/EntradaPrograma.h"
#include "mainwindow/Pendientes.h"
#include "ui/BotonPlano.h"
#include "ui/Rejilla.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using editor::APLwDocumentos;
namespace R = data::Recuperacion;

// A recovery copy goes only by the hand that showed all it holds: the window
// that wrote it or went on under its name, when it stores the entry or the
// person discards it, and the person's "Eliminar" on its own row. Entries of
// "Paciente Ejemplo" ("1234") on EVOLUCION (one short text "motivo", with its
// data table) written, kept as pending, copied, taken up from the pending
// window and stored through the program's own wiring, on the fixture's store.
class TstEntradaUnaVez : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    std::unique_ptr<QTemporaryDir> m_carpeta;
    QTemporaryDir m_raiz;

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }
    QString carpeta() const { return m_carpeta->path() + "/"; }

    int filas(const QString &tabla) const
    {
        const data::ResultadoBd r =
            data::Bd::consultar(m_clinica->cadenaDatos(), "SELECT COUNT(*) AS n FROM " + tabla);
        return r.ok ? r.valor(0, "n").toInt() : -1;
    }

    // The text files of the recovery folder, in name order.
    QStringList copias() const
    {
        QStringList r;
        for (const QString &n : QDir(carpeta()).entryList(QDir::Files, QDir::Name))
            if (R::clasificar(n).esTexto())
                r << n;
        return r;
    }

    QByteArray leer(const QString &nombre) const
    {
        QFile f(carpeta() + nombre);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Every file of the folder with its bytes: what a kill leaves.
    QHash<QString, QByteArray> foto() const
    {
        QHash<QString, QByteArray> r;
        for (const QString &n : QDir(carpeta()).entryList(QDir::Files))
            r.insert(n, leer(n));
        return r;
    }
    void devolver(const QHash<QString, QByteArray> &antes)
    {
        for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
            QFile f(carpeta() + it.key());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(it.value());
        }
    }

    void fechar(const QString &nombre, int segundos)
    {
        QFile f(carpeta() + nombre);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-segundos),
                              QFileDevice::FileModificationTime));
    }

    // A copy written by hand: its header and `cuerpo` (with "[ENT]" when it
    // names its entry, as another program or an earlier build writes it).
    void escribir(const QString &nombre, const QStringList &cuerpo)
    {
        QStringList lineas{"EVOLUCION", "Evolución médica", "1234", "Paciente Ejemplo",
                           "Administrador"};
        lineas << cuerpo << QString();
        QVERIFY(data::Texto::escribirLineas(carpeta() + nombre, lineas, data::Texto::Respaldo::Utf8)
                    .ok);
    }
    // A copy of "motivo" `texto`, naming entry `identidad` unless it is empty.
    void escribirMotivo(const QString &nombre, const QString &texto, const QString &identidad)
    {
        const QString s = QChar(0xB6);
        QStringList cuerpo{"[DOC]" + s + "EVOLUCION", "motivo" + s + texto + s};
        if (!identidad.isEmpty())
            cuerpo << "[ENT]" + s + identidad + s;
        escribir(nombre, cuerpo);
    }

    static QLineEdit *motivo(APLwDocumentos *w)
    {
        return w && w->pagina(1) ? w->pagina(1)->control<QLineEdit>(documents::arreglo::TXT, 1)
                                 : nullptr;
    }

    // A new entry, shown, with `texto` typed into "motivo".
    static APLwDocumentos *nueva(const QString &texto)
    {
        APLwDocumentos *w = entrada_programa::abrirEditor(entrada_programa::parametrosEvolucion());
        if (!w)
            return nullptr;
        w->show();
        if (!QTest::qWaitForWindowExposed(w) || !motivo(w))
            return nullptr;
        QTest::keyClicks(motivo(w), texto);
        return w;
    }

    // "Opciones" › "Guardar como pendiente", as the clinician clicks it.
    static void guardarComoPendiente(APLwDocumentos *w)
    {
        clicComoPersona(::control<ui::BotonPlano>(*w, "BotonOpciones"));
        clicComoPersona(::control<ui::BotonPlano>(*w, "BotonOpcionesMenuBTN", 2));
    }

    // "Guardar" and "Sí, guardar documento".
    static void guardar(APLwDocumentos *w)
    {
        clicComoPersona(::control<ui::BotonPlano>(*w, "BotonGuardar"));
    }
    static bool guardada(APLwDocumentos *w)
    {
        return ::control<ui::BotonPlano>(*w, "BotonGuardar")->text() == "OK";
    }

    // The pending window listing every entry (and with `automaticos` the
    // automatic ones), shown.
    static std::unique_ptr<editor::APLwDocumentosPendientes> pendientes(bool automaticos)
    {
        auto v = std::make_unique<editor::APLwDocumentosPendientes>();
        v->proDocumentos_proPUTarchivosEncontrado(false, QString());
        v->show();
        if (!QTest::qWaitForWindowExposed(v.get()))
            return nullptr;
        if (automaticos)
            clicComoPersona(::control<QLabel>(*v, "Check1Texto"));
        return v;
    }

    static QStringList filasDe(editor::APLwDocumentosPendientes &v)
    {
        QStringList r;
        auto *listado = ::control<ui::Rejilla>(v, "Listado");
        for (int fila = 1; fila <= listado->filas(); ++fila)
            r << listado->celda(fila, 6);
        return r;
    }
    // The rows of both listings, the automatic ones shown.
    QStringList filasListadas()
    {
        auto v = pendientes(true);
        return v ? filasDe(*v) : QStringList{"<sin ventana>"};
    }

    // The row of file `archivo` chosen with the mouse; false when none.
    static bool elegir(editor::APLwDocumentosPendientes &v, const QString &archivo)
    {
        auto *listado = ::control<ui::Rejilla>(v, "Listado");
        const int fila = int(filasDe(v).indexOf(archivo));
        if (fila < 0)
            return false;
        QTest::mouseClick(listado->viewport(), Qt::LeftButton, {},
                          listado->visualItemRect(listado->item(fila, 0)).center());
        return listado->filaSeleccionada() == fila + 1;
    }

    // The "Guardado" cell of the row of file `archivo`, its time left out:
    // why the row is there ("" for nothing but its time).
    static QString motivoDe(editor::APLwDocumentosPendientes &v, const QString &archivo)
    {
        const int fila = int(filasDe(v).indexOf(archivo));
        if (fila < 0)
            return "<sin fila>";
        const QString guardado = ::control<ui::Rejilla>(v, "Listado")->celda(fila + 1, 4);
        const qsizetype abre = guardado.indexOf(" (");
        return abre < 0 ? QString() : guardado.mid(abre + 2).chopped(1);
    }
    QString motivoListado(const QString &archivo)
    {
        auto v = pendientes(true);
        return v ? motivoDe(*v, archivo) : QString("<sin ventana>");
    }

    // The row of file `archivo` (the only row when none is named) taken up
    // with "Abrir", from the listing with the automatic copies or without;
    // the window it opened.
    APLwDocumentos *tomar(QString archivo = QString(), bool automaticos = false)
    {
        auto v = pendientes(automaticos);
        if (!v)
            return nullptr;
        if (archivo.isEmpty()) {
            if (filasDe(*v).size() != 1)
                return nullptr;
            archivo = filasDe(*v).first();
        }
        if (!elegir(*v, archivo))
            return nullptr;
        clicComoPersona(::control<ui::BotonPlano>(*v, "BotonRecuperar"));
        const QList<APLwDocumentos *> abiertos = entrada_programa::editoresVisibles();
        return abiertos.size() == 1 ? abiertos.first() : nullptr;
    }
    APLwDocumentos *tomarUnica() { return tomar(); }

    // The row of `archivo` deleted with "Eliminar" and "Sí"; the rows left.
    QStringList eliminar(const QString &archivo)
    {
        auto v = pendientes(true);
        if (!v || !elegir(*v, archivo))
            return {"<sin fila>"};
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        clicComoPersona(::control<ui::BotonPlano>(*v, "BotonEliminar"));
        return filasDe(*v);
    }

    // The field "quitado" back in the structure, as the structures window
    // would put it, with its data table's column.
    bool campoQuitadoDevuelto()
    {
        return m_clinica->ejecutar(
                   "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
                   "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, "
                   "Activo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {"EVOLUCION", 2, "quitado", "quitado", "TXTCT", "1", "4", "5", "1", "", "50",
                    "ZUV5¶¶", "0", true}) &&
               m_clinica->ejecutar("ALTER TABLE EVOLUCION ADD COLUMN quitado VARCHAR(50)");
    }
    bool campoQuitadoOtraVez()
    {
        return m_clinica->ejecutar("DELETE FROM EstructuraDocumentosD WHERE Documento = "
                                   "'EVOLUCION' AND Campo = 'quitado'") &&
               m_clinica->ejecutar("ALTER TABLE EVOLUCION DROP COLUMN quitado");
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(app::instalarPrograma().isEmpty());
        QVERIFY(m_clinica->agregarPaciente("1234", "Paciente Ejemplo", "900"));
        const QString error = entrada_programa::crearEvolucion(*m_clinica);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void init()
    {
        // The data table unquoted: PostgreSQL keeps its name in small letters.
        for (const char *t : {"EVOLUCION", "DocumentosP", "DocumentosD", "DocumentosC",
                              "DocumentosIdentidad", "Documentos"})
            QVERIFY(m_clinica->ejecutar(QString("DELETE FROM %1").arg(t)));
        m_carpeta = std::make_unique<QTemporaryDir>();
        QVERIFY(m_carpeta->isValid());
        QVERIFY(m_clinica->sesionDeDocumentos(QDate(2024, 3, 15), m_raiz.path()));
        data::Sesion &s = data::sesion();
        s.ZUVGLvCarpetaRecuperacion = carpeta();
        s.ZUVGLvOpcDClinicoGuardarAuto = true;
        s.ZUVGLvOpcDClinicoGuardarAutoCada = 1;
        plataforma().momento = QDateTime(QDate(2024, 3, 15), QTime(15, 5));
        plataforma().mensajes.clear();
        plataforma().respuestas.clear();
        entrada_programa::confirmarGuardadosEn(*m_clinica);
    }

    void cleanup() { QVERIFY(entrada_programa::cerrarEditores()); }

    // An entry whose copies lie under two names with other text (the window
    // that typed it, and one another program wrote when it took the entry's
    // lock, or an earlier build left): the window stores the entry, or the
    // person discards it with "No", or the program is killed between the
    // store's commit and the removal of its copies. The folder then loses
    // its files' modes (restored from a backup or a memory stick, or one that
    // keeps none), and the person signs in again. The other name's copy is
    // the person's: whole, a row that says its entry was stored, counted,
    // opened as an entry of its own, and gone only by its row's "Eliminar".
    void otroNombreEsDeLaPersona_data()
    {
        QTest::addColumn<QString>("camino");
        QTest::newRow("guardar, la carpeta de una copia de seguridad") << "guardar";
        QTest::newRow("No al cerrar") << "no";
        QTest::newRow("guardar y el programa muerto antes de quitar sus copias") << "matar";
    }
    void otroNombreEsDeLaPersona()
    {
        QFETCH(QString, camino);
        APLwDocumentos *w = nueva("hola");
        QVERIFY(w);
        guardarComoPendiente(w);
        const QString propia = editor::RecuperacionEditor::instancia().base(w) + R::kPendiente;
        escribirMotivo("k0.zuvkxdr", "escrito en otro programa", w->estado().identidadEntrada);
        fechar("k0.zuvkxdr", 600);
        const QByteArray otra = leer("k0.zuvkxdr");
        {
            auto v = pendientes(false);
            QVERIFY(v);
            QCOMPARE(filasDe(*v), QStringList({propia, "k0.zuvkxdr"}));
            QCOMPARE(motivoDe(*v, propia), QString("abierto en otra ventana"));
            QCOMPARE(motivoDe(*v, "k0.zuvkxdr"), QString());
        }
        const bool guardado = camino != "no";
        if (camino == "no") {
            QTest::keyClicks(motivo(w), " y luego");
            plataforma().respuestas.enqueue(ui::Respuesta::No);
            QVERIFY(w->close());
            QCOMPARE(copias(), QStringList{"k0.zuvkxdr"});
        } else {
            QTest::keyClicks(motivo(w), " y luego");
            const QHash<QString, QByteArray> antes = foto();
            guardar(w);
            QVERIFY(guardada(w));
            QCOMPARE(plataforma().textos(), QStringList());
            QCOMPARE(copias(), QStringList{"k0.zuvkxdr"});
            if (camino == "matar") {
                delete w;
                devolver(antes);
            } else {
                QVERIFY(w->close());
            }
        }
        for (const QString &n : QDir(carpeta()).entryList(QDir::Files))
            QVERIFY(QFile::setPermissions(carpeta() + n,
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther));
        mainwindow::Pendientes::proAPP_proRecuperacionCARGAR();

        QCOMPARE(leer("k0.zuvkxdr"), otra);
        const QString yaGuardada = guardado ? QString("ya se guardó: No. 1") : QString();
        const QStringList quedan =
            camino == "matar" ? QStringList({propia, "k0.zuvkxdr"}) : QStringList{"k0.zuvkxdr"};
        QCOMPARE(copias(), quedan);
        QCOMPARE(filasListadas(), quedan);
        for (const QString &fila : quedan)
            QCOMPARE(motivoListado(fila), yaGuardada);
        QCOMPARE(data::sesion().ZUVGLvPendientesPacientes.size(), quedan.size());
        QCOMPARE(filas("Documentos"), guardado ? 1 : 0);

        plataforma().mensajes.clear();
        APLwDocumentos *r = tomar("k0.zuvkxdr");
        QVERIFY(r);
        QCOMPARE(motivo(r)->text(), QString("escrito en otro programa"));
        if (guardado) {
            // Stored once: what it holds is an entry of its own.
            QCOMPARE(plataforma().textos(),
                     QStringList{editor::textoEntradaPropia("k0.zuvkxdr",
                                                            editor::motivoYaGuardado("1234", 1))});
            plataforma().respuestas.enqueue(ui::Respuesta::No);
            QVERIFY(r->close());
            QCOMPARE(leer("k0.zuvkxdr"), otra);
            QCOMPARE(eliminar("k0.zuvkxdr"), quedan.mid(0, quedan.size() - 1));
            QVERIFY(!QFile::exists(carpeta() + "k0.zuvkxdr"));
        } else {
            // Its entry was never stored: it goes on under its own name.
            QCOMPARE(plataforma().textos(), QStringList());
            guardar(r);
            QVERIFY(guardada(r));
            QCOMPARE(filas("Documentos"), 1);
            QCOMPARE(copias(), QStringList());
        }
    }

    // Every road that keeps a window's entry as pending and goes on: the
    // window keeps one file, the pending one, which its clock writes from
    // then on; it is listed once, with the automatic files or without; taken
    // up and stored, the entry is stored once, and no copy of it is left to
    // offer it again.
    void copiasBajoUnNombre_data()
    {
        QTest::addColumn<QString>("camino");
        QTest::addColumn<QString>("texto"); // what the entry stores
        QTest::newRow("pendiente, una copia automática, cerrada") << "pendiente y tic"
                                                                  << "hola";
        QTest::newRow("pendiente, más tecleo y una copia automática, el programa muerto")
            << "pendiente, tecleo y tic"
            << "hola luego";
        QTest::newRow("guardar que falla, una copia automática") << "guardar falla y tic"
                                                                 << "hola";
    }
    void copiasBajoUnNombre()
    {
        QFETCH(QString, camino);
        QFETCH(QString, texto);
        APLwDocumentos *w = nueva("hola");
        QVERIFY(w);
        if (camino == "guardar falla y tic") {
            QVERIFY(m_clinica->ejecutar("ALTER TABLE EVOLUCION RENAME TO EVOLUCION2"));
            guardar(w);
            QVERIFY(m_clinica->ejecutar("ALTER TABLE EVOLUCION2 RENAME TO EVOLUCION"));
            QCOMPARE(filas("Documentos"), 0);
            plataforma().mensajes.clear();
        } else {
            guardarComoPendiente(w);
        }
        const QString base = editor::RecuperacionEditor::instancia().base(w);
        QVERIFY(QFile::exists(carpeta() + base + R::kPendiente));
        if (camino == "pendiente, tecleo y tic")
            QTest::keyClicks(motivo(w), " luego");
        fechar(base + R::kPendiente, 60);
        w->PanelResumenTiempo_Timer();
        QCOMPARE(copias(), QStringList{base + R::kPendiente});
        QVERIFY(data::Texto::decodificar(leer(base + R::kPendiente)).contains("motivo¶" + texto));
        if (camino == "pendiente, tecleo y tic") {
            // The program killed: nothing asked, nothing removed.
            delete w;
        } else {
            // Unchanged since it was kept: closing asks nothing.
            QVERIFY(w->close());
            QCOMPARE(plataforma().textos(), QStringList());
        }

        for (const bool automaticos : {false, true}) {
            auto v = pendientes(automaticos);
            QVERIFY(v);
            QCOMPARE(filasDe(*v), QStringList{base + R::kPendiente});
            QCOMPARE(motivoDe(*v, base + R::kPendiente), QString());
        }
        APLwDocumentos *r = tomarUnica();
        QVERIFY(r);
        QCOMPARE(motivo(r)->text(), texto);
        QCOMPARE(editor::RecuperacionEditor::instancia().base(r), base);
        plataforma().mensajes.clear();
        guardar(r);
        QVERIFY(guardada(r));
        QCOMPARE(plataforma().textos(), QStringList());
        QCOMPARE(filas("Documentos"), 1);
        QCOMPARE(filas("DocumentosIdentidad"), 1);
        QCOMPARE(filas("EVOLUCION"), 1);
        QCOMPARE(copias(), QStringList());
        QCOMPARE(filasListadas(), QStringList());
        mainwindow::Pendientes::proAPP_proRecuperacionCARGAR();
        QCOMPARE(data::sesion().ZUVGLvPendientesPacientes, QStringList());
    }

    // A window's pending copy beside the automatic one it wrote after it (as
    // an earlier build left them), in a folder copied back whose times and
    // modes no longer say which came last: each file is a row of its own,
    // "Abrir" on either opens what it holds as an entry of its own, the store
    // of that entry leaves both files as they were, and "Eliminar" deletes
    // the chosen one only.
    void copiasDeUnNombreRestauradas_data()
    {
        QTest::addColumn<QString>("abierta");
        QTest::addColumn<int>("pendienteDespues"); // seconds after the automatic one
        QTest::newRow("un mismo momento, la pendiente") << "a.zuvkxdr" << 0;
        QTest::newRow("un mismo momento, la automática") << "a.zuvkxdrauto" << 0;
        QTest::newRow("la pendiente copiada después, ella") << "a.zuvkxdr" << 30;
        QTest::newRow("la pendiente copiada después, la automática") << "a.zuvkxdrauto" << 30;
        QTest::newRow("los momentos de la escritura") << "a.zuvkxdrauto" << -30;
    }
    void copiasDeUnNombreRestauradas()
    {
        QFETCH(QString, abierta);
        QFETCH(int, pendienteDespues);
        const QString identidad = R::nuevaIdentidad();
        escribirMotivo("a.zuvkxdr", "hola", identidad);
        escribirMotivo("a.zuvkxdrauto", "hola luego", identidad);
        const QDateTime momento = QDateTime::currentDateTime().addSecs(-100);
        for (const QString n : {"a.zuvkxdr", "a.zuvkxdrauto"}) {
            QFile f(carpeta() + n);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ReadGroup | QFileDevice::ReadOther));
            QVERIFY(f.setFileTime(n == QString("a.zuvkxdr") ? momento.addSecs(pendienteDespues)
                                                            : momento,
                                  QFileDevice::FileModificationTime));
        }
        const QHash<QString, QByteArray> antes = foto();
        const QStringList ambas{"a.zuvkxdr", "a.zuvkxdrauto"};
        QCOMPARE(filasListadas(), ambas);
        // Alike in the list but for their files: each row says another lies
        // under its name, the pending listing's too.
        for (const QString &n : ambas)
            QCOMPARE(motivoListado(n), QString("otra copia con su nombre"));
        {
            auto v = pendientes(false);
            QVERIFY(v);
            QCOMPARE(motivoDe(*v, "a.zuvkxdr"), QString("otra copia con su nombre"));
        }

        // The window's clock ticks while the take-up's message is up: the
        // copy it writes names the window's own entry already.
        QStringList escritas;
        plataforma().alMensaje = [this, &escritas] {
            for (QWidget *v : QApplication::topLevelWidgets())
                if (auto *e = qobject_cast<APLwDocumentos *>(v);
                    e && e->proGeneral_Recuperar_Guardar(-1))
                    escritas << R::identidadDe(carpeta() +
                                               editor::RecuperacionEditor::instancia().base(e) +
                                               R::kAutomatico);
        };
        APLwDocumentos *r = tomar(abierta, true);
        plataforma().alMensaje = nullptr;
        QVERIFY(r);
        QCOMPARE(escritas, QStringList{r->estado().identidadEntrada});
        QVERIFY(r->estado().identidadEntrada != identidad);
        QCOMPARE(motivo(r)->text(), abierta == "a.zuvkxdr" ? "hola" : "hola luego");
        QCOMPARE(plataforma().textos(), QStringList{editor::textoEntradaPropia(
                                            abierta, "tiene bajo su nombre otra copia")});
        QVERIFY(editor::RecuperacionEditor::instancia().base(r) != "a");
        plataforma().mensajes.clear();
        guardar(r);
        QVERIFY(guardada(r));
        QCOMPARE(filas("Documentos"), 1);
        for (const QString &n : ambas)
            QCOMPARE(leer(n), antes.value(n));
        QCOMPARE(filasListadas(), ambas);
        // A new sign-in sweeps nothing of them.
        mainwindow::Pendientes::proAPP_proRecuperacionCARGAR();
        QCOMPARE(copias(), ambas);

        const QString otra = abierta == "a.zuvkxdr" ? "a.zuvkxdrauto" : "a.zuvkxdr";
        QCOMPARE(eliminar(otra), QStringList{abierta});
        QCOMPARE(copias(), QStringList{abierta});
        QCOMPARE(leer(abierta), antes.value(abierta));
        QCOMPARE(motivoListado(abierta), QString());
    }

    // The way back from a store stopped between its commit and the removal
    // of the window's copies (the program killed there): the copies as they
    // were are copies of a stored entry, and the person's. The pending window
    // lists them saying so, "Abrir" opens what they hold as an entry of its
    // own and leaves them, the next sign-in leaves them, and another window
    // of the same entry is not stored a second time. The same copies met
    // while the stored entry's window is still open (a list read before the
    // store): that window holds none of their names, so "Abrir" is not told
    // the entry is open there, and another program may take them.
    void copiaDeEntradaGuardada_data()
    {
        QTest::addColumn<QString>("vuelta");
        QTest::addColumn<bool>("abierta"); // the stored entry's window still open
        QTest::newRow("la ventana de pendientes") << "listado" << false;
        QTest::newRow("Abrir") << "abrir" << false;
        QTest::newRow("el inicio de sesión") << "inicio" << false;
        QTest::newRow("otra ventana de la entrada") << "otra ventana" << false;
        QTest::newRow("Abrir, la ventana guardada abierta") << "abrir" << true;
        QTest::newRow("otro programa, la ventana guardada abierta") << "otro programa" << true;
    }
    void copiaDeEntradaGuardada()
    {
        QFETCH(QString, vuelta);
        QFETCH(bool, abierta);
        APLwDocumentos *w = nueva("hola");
        QVERIFY(w);
        guardarComoPendiente(w);
        QTest::keyClicks(motivo(w), " luego");
        w->PanelResumenTiempo_Timer();
        const QString base = editor::RecuperacionEditor::instancia().base(w);
        const QString identidad = w->estado().identidadEntrada;
        const QHash<QString, QByteArray> antes = foto();
        QCOMPARE(copias(), QStringList{base + R::kPendiente});
        guardar(w);
        QCOMPARE(filas("Documentos"), 1);
        QCOMPARE(copias(), QStringList());
        if (abierta)
            QVERIFY(w->isVisible());
        else
            delete w;
        // The copies, their pictures and lock as the kill left them.
        devolver(antes);
        plataforma().mensajes.clear();
        const QString pendiente = base + R::kPendiente;
        const QStringList dejadas{pendiente};

        if (vuelta == "listado") {
            for (const bool automaticos : {false, true}) {
                auto v = pendientes(automaticos);
                QVERIFY(v);
                QCOMPARE(filasDe(*v), dejadas);
                QCOMPARE(motivoDe(*v, pendiente), QString("ya se guardó: No. 1"));
            }
        } else if (vuelta == "abrir") {
            core::ParametrosEditor p = entrada_programa::parametrosEvolucion();
            p.inRECUPERAR = true;
            p.inRECUPERARarchivo = pendiente;
            APLwDocumentos *r = entrada_programa::abrirEditor(p);
            QVERIFY(r);
            QCOMPARE(motivo(r)->text(), QString("hola luego"));
            QCOMPARE(plataforma().textos(), QStringList{editor::textoEntradaPropia(
                                                pendiente, editor::motivoYaGuardado("1234", 1))});
            QVERIFY(r->estado().identidadEntrada != identidad);
            QVERIFY(editor::RecuperacionEditor::instancia().base(r) != base);
            plataforma().respuestas.enqueue(ui::Respuesta::No);
            QVERIFY(r->close());
        } else if (vuelta == "otro programa") {
            qint64 otro = 0;
            QString estorbo;
            const std::unique_ptr<R::Bloqueo> b = R::bloquear(carpeta(), base, &otro, &estorbo);
            QVERIFY2(b && b->tomado(), qPrintable(estorbo));
            QCOMPARE(otro, qint64(0));
        } else if (vuelta == "inicio") {
            mainwindow::Pendientes::proAPP_proRecuperacionCARGAR();
            QCOMPARE(data::sesion().ZUVGLvPendientesPacientes, QStringList{"1234"});
        } else {
            // As a window of another program that had it before its lock was
            // taken from it: the same entry, typed on.
            APLwDocumentos *otra = nueva("hola");
            QVERIFY(otra);
            otra->proFormDatos_Encabezado("Paciente Ejemplo", "1234", "EVOLUCION",
                                          "Evolución médica", identidad);
            QTest::keyClicks(motivo(otra), " otra vez");
            guardar(otra);
            QCOMPARE(plataforma().textos(), QStringList{documents::textoYaGuardada("1234", 1)});
            // Not stored, not kept as pending, the typing still in the window.
            QCOMPARE(::control<ui::BotonPlano>(*otra, "BotonGuardar")->text(), QString("Guardar"));
            QCOMPARE(motivo(otra)->text(), QString("hola otra vez"));
            QVERIFY(!QFile::exists(carpeta() + editor::RecuperacionEditor::instancia().base(otra) +
                                   R::kPendiente));
        }
        // Whatever the road, the kill's copies are there as they were.
        for (const QString &n : dejadas)
            QCOMPARE(leer(n), antes.value(n));
        QCOMPARE(filas("Documentos"), 1);
        QCOMPARE(filas("DocumentosIdentidad"), 1);
    }

    // The pending window left open while another program of the user takes
    // its entry up (its pending file becomes the automatic copy) or stores
    // it (its copies go): ticking "mostrar automáticos" reads the folder
    // anew, so the entry is listed once, by the file it has now, or not at
    // all; an entry nobody touched stays listed.
    void listaLeidaDeNuevo_data()
    {
        QTest::addColumn<QString>("otro");
        QTest::addColumn<QStringList>("filas");
        QTest::newRow("tomada en otro programa") << "toma" << QStringList{"a.zuvkxdrauto"};
        QTest::newRow("guardada en otro programa") << "guardado" << QStringList();
        QTest::newRow("nadie la tocó") << "nada" << QStringList{"a.zuvkxdr"};
    }
    void listaLeidaDeNuevo()
    {
        QFETCH(QString, otro);
        QFETCH(QStringList, filas);
        escribirMotivo("a.zuvkxdr", "hola", R::nuevaIdentidad());
        auto v = pendientes(false);
        QVERIFY(v);
        QCOMPARE(filasDe(*v), QStringList{"a.zuvkxdr"});
        if (otro == "toma")
            QVERIFY(QFile::rename(carpeta() + "a.zuvkxdr", carpeta() + "a.zuvkxdrauto"));
        else if (otro == "guardado")
            QVERIFY(QFile::remove(carpeta() + "a.zuvkxdr"));
        clicComoPersona(::control<QLabel>(*v, "Check1Texto"));
        QCOMPARE(filasDe(*v), filas);
    }

    // The list read anew while "Eliminar" asks, its rows moved (another
    // copy written meanwhile, listed first): the file deleted is the one the
    // person chose, and the others stay listed.
    void eliminarLoQueSeVio()
    {
        escribirMotivo("a.zuvkxdr", "uno", R::nuevaIdentidad());
        escribirMotivo("b.zuvkxdr", "dos", R::nuevaIdentidad());
        auto v = pendientes(false);
        QVERIFY(v);
        QVERIFY(elegir(*v, "b.zuvkxdr"));
        editor::APLwDocumentosPendientes *ventana = v.get();
        plataforma().alMensaje = [this, ventana] {
            escribirMotivo("0.zuvkxdr", "cero", R::nuevaIdentidad());
            ventana->Check1_Click();
        };
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        clicComoPersona(::control<ui::BotonPlano>(*v, "BotonEliminar"));
        plataforma().alMensaje = nullptr;
        QCOMPARE(copias(), (QStringList{"0.zuvkxdr", "a.zuvkxdr"}));
        QCOMPARE(filasDe(*v), (QStringList{"0.zuvkxdr", "a.zuvkxdr"}));
    }

    // A value whose field the structure no longer has, taken up: the rest is
    // an entry of its own, and the copy that holds the value stays as it
    // is, a row that says so, through the window's store and the sign-in,
    // until the person deletes it. Once the field is back, the copy is taken
    // up whole and goes on under its name, so that storing it leaves no row;
    // a copy of an earlier build, which names no entry, stays the person's.
    void valorSinLugar_data()
    {
        QTest::addColumn<bool>("conIdentidad");
        QTest::newRow("copia de antes, sin identidad") << false;
        QTest::newRow("copia que nombra su entrada") << true;
    }
    void valorSinLugar()
    {
        QFETCH(bool, conIdentidad);
        const QString s = QChar(0xB6);
        QStringList cuerpo{"[DOC]" + s + "EVOLUCION", "motivo" + s + "queda" + s,
                           "quitado" + s + "algo escrito" + s};
        if (conIdentidad)
            cuerpo << "[ENT]" + s + R::nuevaIdentidad() + s;
        escribir("b.zuvkxdr", cuerpo);
        fechar("b.zuvkxdr", 600);
        const QByteArray escrita = leer("b.zuvkxdr");
        APLwDocumentos *w = tomarUnica();
        QVERIFY(w);
        QCOMPARE(motivo(w)->text(), QString("queda"));
        // Said once, the value whole for the person to copy.
        QCOMPARE(plataforma().mensajes.size(), conIdentidad ? 1 : 2);
        QVERIFY(plataforma().mensajes.first().mensaje.detalle.contains("algo escrito"));
        QVERIFY(plataforma().textos().first().endsWith(
            editor::textoCopiaConservada(carpeta() + "b.zuvkxdr")));
        plataforma().mensajes.clear();
        guardarComoPendiente(w);
        const QString propia = editor::RecuperacionEditor::instancia().base(w) + R::kPendiente;
        QVERIFY(propia != "b.zuvkxdr");
        QVERIFY(w->close());
        QCOMPARE(plataforma().textos(), QStringList());
        {
            auto v = pendientes(false);
            QVERIFY(v);
            QCOMPARE(filasDe(*v), QStringList({propia, "b.zuvkxdr"}));
            QCOMPARE(motivoDe(*v, "b.zuvkxdr"), QString("sin lugar"));
            QCOMPARE(motivoDe(*v, propia), QString());
        }
        APLwDocumentos *r = tomar(propia);
        QVERIFY(r);
        QCOMPARE(motivo(r)->text(), QString("queda"));
        QCOMPARE(plataforma().textos(), QStringList());
        guardar(r);
        QVERIFY(guardada(r));
        QCOMPARE(filas("Documentos"), 1);
        QVERIFY(r->close());
        mainwindow::Pendientes::proAPP_proRecuperacionCARGAR();
        QCOMPARE(copias(), QStringList{"b.zuvkxdr"});
        QCOMPARE(leer("b.zuvkxdr"), escrita);
        QCOMPARE(data::sesion().ZUVGLvPendientesPacientes, QStringList{"1234"});

        // Its field back: the value has a place.
        QVERIFY(campoQuitadoDevuelto());
        const auto quitar = qScopeGuard([this] { QVERIFY(campoQuitadoOtraVez()); });
        plataforma().mensajes.clear();
        APLwDocumentos *t = tomar("b.zuvkxdr");
        QVERIFY(t);
        QCOMPARE(t->pagina(1)->control<QLineEdit>(documents::arreglo::TXT, 2)->text(),
                 QString("algo escrito"));
        if (!conIdentidad) {
            QCOMPARE(plataforma().textos().size(), 1);
            QVERIFY(plataforma().textos().first().startsWith(
                "El documento recuperado 'b.zuvkxdr' no nombra el documento del que es"));
            plataforma().respuestas.enqueue(ui::Respuesta::No);
            QVERIFY(t->close());
            QCOMPARE(leer("b.zuvkxdr"), escrita);
            QCOMPARE(motivoListado("b.zuvkxdr"), QString("versión anterior"));
            QCOMPARE(eliminar("b.zuvkxdr"), QStringList());
            QCOMPARE(copias(), QStringList());
            return;
        }
        QCOMPARE(plataforma().textos(), QStringList());
        QCOMPARE(editor::RecuperacionEditor::instancia().base(t), QString("b"));
        guardar(t);
        QVERIFY(guardada(t));
        QCOMPARE(filas("Documentos"), 2);
        QCOMPARE(copias(), QStringList());
        QCOMPARE(filasListadas(), QStringList());
    }

    // What earlier builds left: copies that name no entry, two under one
    // name with other text (two entries of one day shared a name). Each is a
    // row of its own; what one holds opens as an entry of its own, stored
    // without taking either; "Eliminar" takes its row's copy alone.
    void copiasDeVersionAnterior()
    {
        escribirMotivo("a.zuvkxdr", "de la mañana", QString());
        escribirMotivo("a.zuvkxdrauto", "de la tarde", QString());
        fechar("a.zuvkxdr", 600);
        const QByteArray manana = leer("a.zuvkxdr");
        const QByteArray tarde = leer("a.zuvkxdrauto");
        QCOMPARE(filasListadas(), QStringList({"a.zuvkxdr", "a.zuvkxdrauto"}));
        // Two files of one name: the row says so before it says whose.
        QCOMPARE(motivoListado("a.zuvkxdrauto"), QString("otra copia con su nombre"));
        APLwDocumentos *r = tomar("a.zuvkxdrauto", true);
        QVERIFY(r);
        QCOMPARE(motivo(r)->text(), QString("de la tarde"));
        QCOMPARE(plataforma().textos().size(), 1);
        guardar(r);
        QVERIFY(guardada(r));
        QCOMPARE(leer("a.zuvkxdr"), manana);
        QCOMPARE(leer("a.zuvkxdrauto"), tarde);
        QCOMPARE(eliminar("a.zuvkxdrauto"), QStringList{"a.zuvkxdr"});
        QCOMPARE(leer("a.zuvkxdr"), manana);
    }

    // The store not answering when a copy is taken up: nothing says whether
    // its entry was stored nor where its values go. The take-up is refused
    // with the store's reason, no window opens, nothing in the folder
    // changes; once the store answers it is taken up as ever.
    void almacenCaidoAlTomar_data()
    {
        QTest::addColumn<bool>("conIdentidad");
        QTest::newRow("copia de antes, sin identidad") << false;
        QTest::newRow("copia que nombra su entrada") << true;
    }
    void almacenCaidoAlTomar()
    {
        QFETCH(bool, conIdentidad);
        escribirMotivo("b.zuvkxdr", "uno", conIdentidad ? R::nuevaIdentidad() : QString());
        const QByteArray escrita = leer("b.zuvkxdr");
        const QStringList nombres = QDir(carpeta()).entryList(QDir::Files | QDir::Hidden);
        auto v = pendientes(false);
        QVERIFY(v);
        QVERIFY(m_clinica->guardarCopia());
        QVERIFY(m_clinica->eliminarAlmacen());
        auto restaurar = qScopeGuard([this] { QVERIFY(m_clinica->restaurarCopia()); });
        QVERIFY(elegir(*v, "b.zuvkxdr"));
        clicComoPersona(::control<ui::BotonPlano>(*v, "BotonRecuperar"));
        QCOMPARE(entrada_programa::editoresVisibles().size(), 0);
        QCOMPARE(plataforma().textos().size(), 1);
        QVERIFY2(plataforma().textos().first().startsWith(
                     "El documento recuperado 'b.zuvkxdr' no se abre ahora: el almacén de datos "
                     "no responde"),
                 qPrintable(plataforma().textos().first()));
        QVERIFY(v->isVisible());
        QCOMPARE(QDir(carpeta()).entryList(QDir::Files | QDir::Hidden), nombres);
        QCOMPARE(leer("b.zuvkxdr"), escrita);

        restaurar.dismiss();
        QVERIFY(m_clinica->restaurarCopia());
        plataforma().mensajes.clear();
        clicComoPersona(::control<ui::BotonPlano>(*v, "BotonRecuperar"));
        const QList<APLwDocumentos *> abiertos = entrada_programa::editoresVisibles();
        QCOMPARE(abiertos.size(), 1);
        QCOMPARE(motivo(abiertos.first())->text(), QString("uno"));
        QCOMPARE(plataforma().textos().size(), conIdentidad ? 0 : 1);
    }

    // Two entries of one patient and structure (a morning and an afternoon
    // consultation) are two rows, neither marked as the other's older copy;
    // deleting one leaves the other whole.
    void dosEntradasDeUnaCabecera()
    {
        QStringList bases;
        for (const char *texto : {"temprano", "tarde"}) {
            APLwDocumentos *w = nueva(texto);
            QVERIFY(w);
            guardarComoPendiente(w);
            bases << editor::RecuperacionEditor::instancia().base(w);
            QVERIFY(w->close());
        }
        fechar(bases.first() + R::kPendiente, 600);
        auto v = pendientes(false);
        QVERIFY(v);
        QStringList esperadas{bases.at(0) + R::kPendiente, bases.at(1) + R::kPendiente};
        esperadas.sort();
        QCOMPARE(filasDe(*v), esperadas);
        for (const QString &archivo : std::as_const(esperadas))
            QCOMPARE(::control<ui::Rejilla>(*v, "Listado")
                         ->celda(int(filasDe(*v).indexOf(archivo)) + 1, 4),
                     core::Format(QFileInfo(carpeta() + archivo).lastModified()));
        const QByteArray tarde = leer(bases.at(1) + R::kPendiente);
        QVERIFY(elegir(*v, bases.first() + R::kPendiente));
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        clicComoPersona(::control<ui::BotonPlano>(*v, "BotonEliminar"));
        QCOMPARE(copias(), QStringList{bases.at(1) + R::kPendiente});
        QCOMPARE(leer(bases.at(1) + R::kPendiente), tarde);
    }

    // "No" to the close question discards the copies under the window's
    // name: those it wrote and the one it went on from. A copy of the same
    // entry under another name, with older text, is a row of its own and
    // stays.
    void noDescartaSuNombre()
    {
        const QString identidad = R::nuevaIdentidad();
        escribirMotivo("a.zuvkxdr", "viejo", identidad);
        escribirMotivo("b.zuvkxdrauto", "nuevo", identidad);
        fechar("a.zuvkxdr", 120);
        const QByteArray vieja = leer("a.zuvkxdr");
        QCOMPARE(filasListadas(), QStringList({"a.zuvkxdr", "b.zuvkxdrauto"}));
        APLwDocumentos *r = tomar("b.zuvkxdrauto", true);
        QVERIFY(r);
        QCOMPARE(motivo(r)->text(), QString("nuevo"));
        QCOMPARE(plataforma().textos(), QStringList());
        QTest::keyClicks(motivo(r), " y luego");
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        QVERIFY(r->close());
        QCOMPARE(plataforma().textos(), QStringList{core::kCambiosSinGuardar});
        QCOMPARE(copias(), QStringList{"a.zuvkxdr"});
        QCOMPARE(leer("a.zuvkxdr"), vieja);
        QCOMPARE(filasListadas(), QStringList{"a.zuvkxdr"});
    }

    // A stored entry's copies left by a kill between its commit and their
    // removal, met on a backup copy older than the store: nothing there says
    // the entry is stored, so the window's entry is one of its own, and it
    // says so. What is typed there and kept as pending stays after the next
    // sign-in on the working store, beside the stored entry's copies, which
    // say they were stored.
    void respaldoNoRetiraLoEscrito()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString respaldo = dir.filePath("copia.zuvdb");
        QVERIFY(m_clinica->crearRespaldo(respaldo));
        APLwDocumentos *w = nueva("hola");
        QVERIFY(w);
        guardarComoPendiente(w);
        const QHash<QString, QByteArray> antes = foto();
        guardar(w);
        QCOMPARE(filas("Documentos"), 1);
        delete w;
        devolver(antes);
        const QStringList dejadas = copias();
        QCOMPARE(dejadas.size(), 1);

        data::Sesion &s = data::sesion();
        s.ZUVGLvConexionDatos = data::Conexiones::cadenaRespaldo(respaldo);
        s.ZUVGLvSesionModo = 1;
        s.ZUVGLvPermisoDocumentosClinicosCrear = false;
        s.ZUVGLvPermisoDocumentosClinicosCrearRespaldo = true;
        mainwindow::Pendientes::proAPP_proRecuperacionCARGAR();
        plataforma().mensajes.clear();
        APLwDocumentos *r = tomarUnica();
        QVERIFY(r);
        QCOMPARE(plataforma().textos(), QStringList{editor::textoTomaEnRespaldo(dejadas.first())});
        QTest::keyClicks(motivo(r), " desde el respaldo");
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        QVERIFY(r->close());
        const QString escrita = editor::RecuperacionEditor::instancia().base(r) + R::kPendiente;
        QVERIFY(leer(escrita).contains("hola desde el respaldo"));
        // The program ends: its windows let go of what they held.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(m_clinica->sesionDeDocumentos(QDate(2024, 3, 15), m_raiz.path()));
        s.ZUVGLvCarpetaRecuperacion = carpeta();
        mainwindow::Pendientes::proAPP_proRecuperacionCARGAR();
        QStringList ambas{dejadas.first(), escrita};
        ambas.sort();
        QCOMPARE(copias(), ambas);
        QCOMPARE(s.ZUVGLvPendientesPacientes, QStringList({"1234", "1234"}));
        QCOMPARE(motivoListado(dejadas.first()), QString("ya se guardó: No. 1"));
        QCOMPARE(motivoListado(escrita), QString());
        APLwDocumentos *t = tomar(escrita);
        QVERIFY(t);
        QCOMPARE(motivo(t)->text(), QString("hola desde el respaldo"));
    }

    // Ordinary roads of an entry, each to its store or its discard, leave no
    // copy, no row and no message a person would wonder about: the
    // automatic copy every minute, pending then stored, a failed store then
    // stored, the program killed then the copy taken up and stored, a
    // template, a picture and prescriptions, "No" at the close, and an entry
    // opened and closed with nothing typed, its clock ticking meanwhile.
    void caminosComunesNoDejanFila_data()
    {
        QTest::addColumn<QString>("camino");
        for (const char *camino :
             {"cada minuto", "pendiente", "guardar que falla", "muerto", "cerrada pendiente",
              "plantilla", "imagen y recetas", "no", "sin teclear"})
            QTest::newRow(camino) << QString(camino);
    }
    void caminosComunesNoDejanFila()
    {
        QFETCH(QString, camino);
        APLwDocumentos *w = nullptr;
        if (camino == "plantilla") {
            QFile f(data::sesion().ZUVGLvCarpetaPlantillas + "Control.mvvpdc");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("EVOLUCION\r\n[motivo]\r\ncontrol de rutina\r\n");
            f.close();
            w = entrada_programa::entradaNueva("EVOLUCION", "1234", "Paciente Ejemplo", "Control");
            QVERIFY(w);
            QCOMPARE(motivo(w)->text(), QString("control de rutina"));
        } else {
            w = nueva(camino == "sin teclear" ? QString() : QString("hola"));
            QVERIFY(w);
        }
        if (camino == "sin teclear") {
            for (int minuto = 0; minuto < 3; ++minuto)
                w->PanelResumenTiempo_Timer();
            QVERIFY(w->close());
            QCOMPARE(plataforma().textos(), QStringList());
            QCOMPARE(copias(), QStringList());
            QCOMPARE(filasListadas(), QStringList());
            return;
        }
        if (camino == "imagen y recetas") {
            QImage imagen(40, 30, QImage::Format_RGB32);
            imagen.fill(Qt::darkCyan);
            const QString ruta = m_raiz.filePath("foto.png");
            QVERIFY(imagen.save(ruta));
            w->proModulo_Imagen_Agregar(ruta, "Radiografía", false);
            w->proModulo_Prescripcion_Agregar("Receta 1", "Acetaminofén 500 mg\ncada 8 horas",
                                              false, 0, false);
            w->proModulo_Prescripcion_Agregar("Receta 2", "Reposo", false, 0, false);
            QCOMPARE(w->estado().ZUVDOCvImagenes.size(), 1);
        }
        for (int minuto = 0; minuto < 3; ++minuto) {
            QTest::keyClicks(motivo(w), QString(" %1").arg(minuto));
            w->PanelResumenTiempo_Timer();
        }
        QCOMPARE(copias().size(), 1);
        if (camino == "pendiente" || camino == "cerrada pendiente") {
            guardarComoPendiente(w);
            if (camino == "pendiente") {
                QTest::keyClicks(motivo(w), " mas");
                w->PanelResumenTiempo_Timer();
            }
        } else if (camino == "guardar que falla") {
            // Kept as pending before its messages: a kill while they are up
            // loses nothing.
            const QString pendiente =
                carpeta() + editor::RecuperacionEditor::instancia().base(w) + R::kPendiente;
            QStringList alAvisar;
            plataforma().alMensaje = [&] {
                alAvisar << (QFile::exists(pendiente) ? "pendiente" : "sin copia");
            };
            QVERIFY(m_clinica->ejecutar("ALTER TABLE EVOLUCION RENAME TO EVOLUCION2"));
            guardar(w);
            plataforma().alMensaje = nullptr;
            QVERIFY(m_clinica->ejecutar("ALTER TABLE EVOLUCION2 RENAME TO EVOLUCION"));
            QVERIFY(!guardada(w));
            QVERIFY(!alAvisar.isEmpty());
            QCOMPARE(alAvisar.filter("sin copia"), QStringList());
        }
        const QString texto = motivo(w)->text();
        if (camino == "muerto" || camino == "cerrada pendiente") {
            if (camino == "muerto")
                delete w;
            else
                QVERIFY(w->close());
            mainwindow::Pendientes::proAPP_proRecuperacionCARGAR();
            QCOMPARE(filasListadas().size(), 1);
            plataforma().mensajes.clear();
            w = tomar(filasListadas().first(), true);
            QVERIFY(w);
            QCOMPARE(motivo(w)->text(), texto);
        }
        plataforma().mensajes.clear();
        if (camino == "no") {
            plataforma().respuestas.enqueue(ui::Respuesta::No);
            QVERIFY(w->close());
            QCOMPARE(plataforma().textos(), QStringList{core::kCambiosSinGuardar});
            QCOMPARE(filas("Documentos"), 0);
        } else {
            guardar(w);
            QVERIFY(guardada(w));
            QCOMPARE(plataforma().textos(), QStringList());
            QCOMPARE(filas("Documentos"), 1);
        }
        QCOMPARE(QDir(carpeta()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(filasListadas(), QStringList());
        mainwindow::Pendientes::proAPP_proRecuperacionCARGAR();
        QCOMPARE(data::sesion().ZUVGLvPendientesPacientes, QStringList());
    }
};

QTEST_MAIN(TstEntradaUnaVez)
#include "tst_entradaunavez.moc"
