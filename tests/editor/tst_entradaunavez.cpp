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

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using editor::APLwDocumentos;
namespace R = data::Recuperacion;

// One entry is stored once, whatever copies of it the recovery folder holds:
// entries of "Paciente Ejemplo" ("1234") on EVOLUCION (one short text
// "motivo", with its data table) written, kept as pending, copied, taken up
// from the pending window and stored through the program's own wiring, on
// the fixture's store.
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

    void fechar(const QString &nombre, int segundos)
    {
        QFile f(carpeta() + nombre);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-segundos),
                              QFileDevice::FileModificationTime));
    }

    // A copy written by hand, as a copy of an earlier build: its header and
    // `cuerpo`, no line naming its entry.
    void escribir(const QString &nombre, const QStringList &cuerpo)
    {
        QStringList lineas{"EVOLUCION", "Evolución médica", "1234", "Paciente Ejemplo",
                           "Administrador"};
        lineas << cuerpo << QString();
        QVERIFY(data::Texto::escribirLineas(carpeta() + nombre, lineas, data::Texto::Respaldo::Utf8)
                    .ok);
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

    // The "Guardado" cell of the row of file `archivo`.
    static QString guardadoDe(editor::APLwDocumentosPendientes &v, const QString &archivo)
    {
        const int fila = int(filasDe(v).indexOf(archivo));
        return fila < 0 ? QString() : ::control<ui::Rejilla>(v, "Listado")->celda(fila + 1, 4);
    }

    // The row of file `archivo` (the only row other than the copy set aside
    // when none is named) taken up with "Abrir"; the window it opened.
    APLwDocumentos *tomar(QString archivo = QString())
    {
        auto v = pendientes(false);
        if (!v)
            return nullptr;
        if (archivo.isEmpty()) {
            QStringList otras = filasDe(*v);
            otras.removeAll(kApartada);
            if (otras.size() != 1)
                return nullptr;
            archivo = otras.first();
        }
        if (!elegir(*v, archivo))
            return nullptr;
        clicComoPersona(::control<ui::BotonPlano>(*v, "BotonRecuperar"));
        const QList<APLwDocumentos *> abiertos = entrada_programa::editoresVisibles();
        return abiertos.size() == 1 ? abiertos.first() : nullptr;
    }
    APLwDocumentos *tomarUnica() { return tomar(); }

    // A copy a take-up set aside earlier: a value whose field is gone.
    static constexpr const char *kApartada = "k.zuvkxdr";
    // The field "quitado" back in the structure, as the structures window
    // would put it (its data table's column is the caller's).
    bool campoQuitadoDevuelto()
    {
        return m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {"EVOLUCION", 2, "quitado", "quitado", "TXTCT", "1", "4", "5", "1", "", "50", "ZUV5¶¶",
             "0", true});
    }

    void apartarUna()
    {
        const QString s = QChar(0xB6);
        escribir(kApartada,
                 {"[DOC]" + s + "EVOLUCION", "motivo" + s + "aparte" + s,
                  "quitado" + s + "no se pierde" + s, "[ENT]" + s + R::nuevaIdentidad() + s});
        fechar(kApartada, 3600);
        QString error;
        QVERIFY2(R::apartar(carpeta() + kApartada, &error), qPrintable(error));
        m_apartada = leer(kApartada);
    }
    // It is there as it was, set aside still.
    bool apartadaIntacta() const
    {
        return !m_apartada.isEmpty() && leer(kApartada) == m_apartada &&
               R::esApartada(QFileInfo(carpeta() + kApartada));
    }
    QByteArray m_apartada;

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
        for (const char *t : {"EVOLUCION", "DocumentosC", "DocumentosIdentidad", "Documentos"})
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

    // Every road that leaves two copies of one entry in the folder, pending
    // and automatic, under one name or two: the pending window lists the
    // entry once, by its newest typing, with the automatic files or without;
    // taken up and stored, it is stored once, and no copy of it is left to
    // offer it again.
    void copiasDeUnaEntrada_data()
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
        QTest::newRow("de antes, pendiente y automática más nueva") << "de antes"
                                                                    << "nuevo";
    }
    void copiasDeUnaEntrada()
    {
        QFETCH(QString, camino);
        QFETCH(QString, texto);
        const QString s = QChar(0xB6);
        // Beside them, a copy set aside: no road of the entry takes it.
        apartarUna();
        if (camino == "de antes") {
            escribir("a.zuvkxdr", {"[DOC]" + s + "EVOLUCION", "motivo" + s + "viejo" + s});
            escribir("a.zuvkxdrauto", {"[DOC]" + s + "EVOLUCION", "motivo" + s + "nuevo" + s});
            fechar("a.zuvkxdr", 120);
        } else {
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
            QCOMPARE(copias(),
                     QStringList({base + R::kPendiente, base + R::kAutomatico, kApartada}));
            if (camino == "pendiente, tecleo y tic") {
                // The program killed: nothing asked, nothing removed.
                delete w;
            } else {
                // Unchanged since it was kept: closing asks nothing.
                QVERIFY(w->close());
                QCOMPARE(plataforma().textos(), QStringList());
            }
        }

        for (const bool automaticos : {false, true}) {
            auto v = pendientes(automaticos);
            QVERIFY(v);
            QCOMPARE(filasDe(*v).size(), 2);
            QVERIFY(filasDe(*v).contains(kApartada));
        }
        APLwDocumentos *r = tomarUnica();
        QVERIFY(r);
        QCOMPARE(motivo(r)->text(), texto);
        plataforma().mensajes.clear();
        guardar(r);
        QCOMPARE(::control<ui::BotonPlano>(*r, "BotonGuardar")->text(), QString("OK"));
        QCOMPARE(plataforma().textos(), QStringList());
        QCOMPARE(filas("Documentos"), 1);
        QCOMPARE(filas("DocumentosIdentidad"), 1);
        QCOMPARE(filas("EVOLUCION"), 1);
        // Not one copy of it is left, whatever its name; the copy set aside
        // is, a row of its own.
        QCOMPARE(copias(), QStringList{kApartada});
        for (const bool automaticos : {false, true}) {
            auto v = pendientes(automaticos);
            QVERIFY(v);
            QCOMPARE(filasDe(*v), QStringList{kApartada});
        }
        mainwindow::Pendientes::proAPP_proRecuperacionCARGAR();
        QCOMPARE(data::sesion().ZUVGLvPendientesPacientes, QStringList{"1234"});
        QVERIFY(apartadaIntacta());
    }

    // The way back from a store stopped between its commit and the removal of
    // the entry's copies (the program killed there): the copies as they were
    // are copies of a stored entry. The pending window does not list them,
    // "Abrir" says so and removes them, the sign-in's sweep removes them, and
    // another window of the same entry is not stored a second time. The
    // same copies met while the stored entry's window is still open (a list
    // read before the store): that window holds none of their names, so
    // "Abrir" is not told the entry is open there, and another program may
    // take them.
    void copiaDeEntradaGuardada_data()
    {
        QTest::addColumn<QString>("vuelta");
        QTest::addColumn<bool>("abierta"); // the stored entry's window still open
        QTest::newRow("la ventana de pendientes") << "listado" << false;
        QTest::newRow("Abrir") << "abrir" << false;
        QTest::newRow("el barrido al iniciar sesión") << "barrido" << false;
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
        QHash<QString, QByteArray> antes;
        for (const QString &n : QDir(carpeta()).entryList(QDir::Files))
            antes.insert(n, leer(n));
        QCOMPARE(copias(), QStringList({base + R::kPendiente, base + R::kAutomatico}));
        guardar(w);
        QCOMPARE(filas("Documentos"), 1);
        QCOMPARE(copias(), QStringList());
        if (abierta)
            QVERIFY(w->isVisible());
        else
            delete w;
        // The copies, their pictures and lock as the kill left them, and a
        // copy set aside beside them, which no road of the stored entry takes.
        for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
            QFile f(carpeta() + it.key());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(it.value());
        }
        apartarUna();
        plataforma().mensajes.clear();
        const auto quedaLaApartada = qScopeGuard([this] { QVERIFY(apartadaIntacta()); });

        if (vuelta == "listado") {
            for (const bool automaticos : {false, true}) {
                auto v = pendientes(automaticos);
                QVERIFY(v);
                QCOMPARE(filasDe(*v), QStringList{kApartada});
            }
            return;
        }
        if (vuelta == "abrir") {
            core::ParametrosEditor p = entrada_programa::parametrosEvolucion();
            p.inRECUPERAR = true;
            p.inRECUPERARarchivo = base + R::kAutomatico;
            QVERIFY(!entrada_programa::abrirEditor(p));
            QCOMPARE(plataforma().textos(), QStringList{editor::textoRecuperadoYaGuardado(
                                                base + R::kAutomatico, "1234", 1)});
            QCOMPARE(copias(), QStringList{kApartada});
        } else if (vuelta == "otro programa") {
            qint64 otro = 0;
            QString estorbo;
            const std::unique_ptr<R::Bloqueo> b = R::bloquear(carpeta(), base, &otro, &estorbo);
            QVERIFY2(b && b->tomado(), qPrintable(estorbo));
            QCOMPARE(otro, qint64(0));
        } else if (vuelta == "barrido") {
            mainwindow::Pendientes::proAPP_proRecuperacionCARGAR();
            QCOMPARE(copias(), QStringList{kApartada});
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
        const QString s = QChar(0xB6);
        escribir("a.zuvkxdr", {"[DOC]" + s + "EVOLUCION", "motivo" + s + "hola" + s});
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

    // A value whose field the structure no longer has, taken up, kept as
    // pending and the window closed: the copy that holds it is set aside, a
    // row of its own, marked; the window's entry is another row, which taken
    // up says nothing of it and stored leaves it as it was, through the
    // sign-in's sweep too, until the person deletes it.
    void valorSinLugarQuedaAparte_data()
    {
        QTest::addColumn<bool>("conIdentidad");
        QTest::newRow("copia de antes, sin identidad") << false;
        QTest::newRow("copia que nombra su entrada") << true;
    }
    void valorSinLugarQuedaAparte()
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
        QCOMPARE(plataforma().mensajes.size(), 1);
        QVERIFY(plataforma().mensajes.first().mensaje.detalle.contains("algo escrito"));
        QVERIFY(plataforma().textos().first().endsWith(
            editor::textoCopiaConservada(carpeta() + "b.zuvkxdr")));
        plataforma().mensajes.clear();
        guardarComoPendiente(w);
        const QString propia = editor::RecuperacionEditor::instancia().base(w) + R::kPendiente;
        QVERIFY(w->close());
        QCOMPARE(plataforma().textos(), QStringList());

        {
            auto v = pendientes(false);
            QVERIFY(v);
            QCOMPARE(filasDe(*v), QStringList({propia, "b.zuvkxdr"}));
            QVERIFY2(guardadoDe(*v, "b.zuvkxdr")
                         .endsWith(editor::APLwDocumentosPendientes::kMarcaApartada),
                     qPrintable(guardadoDe(*v, "b.zuvkxdr")));
            QVERIFY(!guardadoDe(*v, propia).contains('('));
        }
        APLwDocumentos *r = tomar(propia);
        QVERIFY(r);
        QCOMPARE(motivo(r)->text(), QString("queda"));
        QCOMPARE(plataforma().textos(), QStringList());
        guardar(r);
        QCOMPARE(::control<ui::BotonPlano>(*r, "BotonGuardar")->text(), QString("OK"));
        QCOMPARE(filas("Documentos"), 1);
        mainwindow::Pendientes::proAPP_proRecuperacionCARGAR();
        QCOMPARE(copias(), QStringList{"b.zuvkxdr"});
        QCOMPARE(leer("b.zuvkxdr"), escrita);
        QCOMPARE(data::sesion().ZUVGLvPendientesPacientes, QStringList{"1234"});
        // Its mark lost (a folder copied without it, a change by hand): its
        // entry is not the one stored, and no sweep takes it.
        QVERIFY(QFile::setPermissions(carpeta() + "b.zuvkxdr",
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        mainwindow::Pendientes::proAPP_proRecuperacionCARGAR();
        QCOMPARE(copias(), QStringList{"b.zuvkxdr"});
        QVERIFY(R::apartar(carpeta() + "b.zuvkxdr"));

        // "Eliminar": the person chose.
        auto v = pendientes(false);
        QVERIFY(v);
        QCOMPARE(filasDe(*v), QStringList{"b.zuvkxdr"});
        QVERIFY(
            guardadoDe(*v, "b.zuvkxdr").endsWith(editor::APLwDocumentosPendientes::kMarcaApartada));
        QVERIFY(elegir(*v, "b.zuvkxdr"));
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        clicComoPersona(::control<ui::BotonPlano>(*v, "BotonEliminar"));
        QCOMPARE(copias(), QStringList());
        QCOMPARE(filasDe(*v), QStringList());
    }

    // What an earlier build left: a copy kept for a value without a place,
    // naming the entry, beside the newer copy of the window that took it up.
    // The entry taken up again and stored, discarded with "No", or stored
    // and its copies left to the sign-in's sweep: the kept copy is set aside,
    // its value whole, a row of its own.
    // With its field put back meanwhile the value has a place, but the
    // stored entry never took it: the copy is set aside all the same. So
    // is one, under another name than the entry's newest, whose text or
    // prescription the stored entry has not, though each has its place.
    void copiaGuardadaPorOtraVersion_data()
    {
        QTest::addColumn<QString>("camino");
        QTest::addColumn<bool>("campoDevuelto");
        QTest::addColumn<QString>(
            "guarda"); // what the kept copy holds that has no place or was not stored
        QTest::newRow("guardar") << "guardar" << false << "quitado";
        QTest::newRow("No al cerrar") << "no" << false << "quitado";
        QTest::newRow("el barrido al iniciar sesión") << "barrido" << false << "quitado";
        QTest::newRow("Eliminar la fila de la entrada") << "eliminar" << false << "quitado";
        QTest::newRow("guardar, con su campo devuelto") << "guardar" << true << "quitado";
        QTest::newRow("el barrido, con su campo devuelto") << "barrido" << true << "quitado";
        QTest::newRow("guardar, otro texto") << "guardar" << false << "texto";
        QTest::newRow("el barrido, otro texto") << "barrido" << false << "texto";
        QTest::newRow("guardar, una receta") << "guardar" << false << "receta";
        QTest::newRow("el barrido, una receta") << "barrido" << false << "receta";
    }
    void copiaGuardadaPorOtraVersion()
    {
        QFETCH(QString, camino);
        QFETCH(bool, campoDevuelto);
        QFETCH(QString, guarda);
        const auto quitar = qScopeGuard([this, campoDevuelto] {
            if (!campoDevuelto)
                return;
            QVERIFY(m_clinica->ejecutar("DELETE FROM EstructuraDocumentosD WHERE Documento = "
                                        "'EVOLUCION' AND Campo = 'quitado'"));
            QVERIFY(m_clinica->ejecutar("ALTER TABLE EVOLUCION DROP COLUMN quitado"));
        });
        if (campoDevuelto) {
            QVERIFY(campoQuitadoDevuelto());
            QVERIFY(m_clinica->ejecutar("ALTER TABLE EVOLUCION ADD COLUMN quitado VARCHAR(50)"));
        }
        const QString s = QChar(0xB6);
        const QString identidad = R::nuevaIdentidad();
        QStringList kept{"[DOC]" + s + "EVOLUCION"};
        if (guarda == "quitado")
            kept << "motivo" + s + "viejo" + s << "quitado" + s + "escrito antes" + s;
        else if (guarda == "texto")
            kept << "motivo" + s + "escrito antes, otro" + s;
        else
            kept << "motivo" + s + "nuevo" + s
                 << "[PRE]" + s + "Receta 1" + s + "Losartán 50 mg cada 12 horas" + s;
        escribir("k0.zuvkxdr", kept << "[ENT]" + s + identidad + s);
        fechar("k0.zuvkxdr", 600);
        const QByteArray guardada = leer("k0.zuvkxdr");
        escribir("w0.zuvkxdrauto", {"[DOC]" + s + "EVOLUCION", "motivo" + s + "nuevo" + s,
                                    "[ENT]" + s + identidad + s});
        {
            auto v = pendientes(false);
            QVERIFY(v);
            QCOMPARE(filasDe(*v), QStringList{"w0.zuvkxdrauto"});
            if (camino == "eliminar") {
                // The person chose the row they saw, not the copy behind it.
                QVERIFY(elegir(*v, "w0.zuvkxdrauto"));
                plataforma().respuestas.enqueue(ui::Respuesta::Si);
                clicComoPersona(::control<ui::BotonPlano>(*v, "BotonEliminar"));
                QCOMPARE(filasDe(*v), QStringList{"k0.zuvkxdr"});
                QCOMPARE(plataforma().textos().size(), 2);
                QCOMPARE(plataforma().textos().last(),
                         editor::APLwDocumentosPendientes::textoCopiasApartadas());
            }
        }
        if (camino == "eliminar") {
            QCOMPARE(copias(), QStringList{"k0.zuvkxdr"});
            QCOMPARE(leer("k0.zuvkxdr"), guardada);
            QVERIFY(R::esApartada(QFileInfo(carpeta() + "k0.zuvkxdr")));
            return;
        }
        APLwDocumentos *r = tomarUnica();
        QVERIFY(r);
        QCOMPARE(motivo(r)->text(), QString("nuevo"));
        QCOMPARE(plataforma().textos(), QStringList());
        if (camino == "no") {
            QTest::keyClicks(motivo(r), " luego");
            plataforma().respuestas.enqueue(ui::Respuesta::No);
            QVERIFY(r->close());
        } else {
            QHash<QString, QByteArray> antes;
            for (const QString &n : QDir(carpeta()).entryList(QDir::Files))
                antes.insert(n, leer(n));
            guardar(r);
            QCOMPARE(filas("Documentos"), 1);
            if (camino == "barrido") {
                // Killed between the commit and the removal of its copies.
                delete r;
                for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
                    QFile f(carpeta() + it.key());
                    QVERIFY(f.open(QIODevice::WriteOnly));
                    f.write(it.value());
                }
                QVERIFY(QFile::setPermissions(carpeta() + "k0.zuvkxdr",
                                              QFileDevice::ReadOwner | QFileDevice::WriteOwner));
                // With the time it was written, as the kill left it.
                fechar("k0.zuvkxdr", 600);
                mainwindow::Pendientes::proAPP_proRecuperacionCARGAR();
            }
        }
        QCOMPARE(copias(), QStringList{"k0.zuvkxdr"});
        QCOMPARE(leer("k0.zuvkxdr"), guardada);
        QVERIFY(R::esApartada(QFileInfo(carpeta() + "k0.zuvkxdr")));
        // The window that stored or discarded says what stayed out.
        QVERIFY(plataforma().textos().contains(
            editor::APLwDocumentosPendientes::textoCopiasApartadas()));
        auto v = pendientes(false);
        QVERIFY(v);
        QCOMPARE(filasDe(*v), QStringList{"k0.zuvkxdr"});
        QVERIFY(guardadoDe(*v, "k0.zuvkxdr")
                    .endsWith(editor::APLwDocumentosPendientes::kMarcaApartada));
    }

    // A copy set aside taken up once its values have a place again (the
    // field put back): the window holds it whole, and it goes with the
    // window's first copy; the window's entry is one of its own, stored once.
    void apartadaTomadaEntera()
    {
        apartarUna();
        QVERIFY(campoQuitadoDevuelto());
        const auto quitar = qScopeGuard([this] {
            QVERIFY(m_clinica->ejecutar(
                "DELETE FROM EstructuraDocumentosD WHERE Documento = 'EVOLUCION' AND "
                "Campo = 'quitado'"));
        });
        APLwDocumentos *r = tomar(kApartada);
        QVERIFY(r);
        QCOMPARE(plataforma().textos(), QStringList());
        QCOMPARE(motivo(r)->text(), QString("aparte"));
        QCOMPARE(r->pagina(1)->control<QLineEdit>(documents::arreglo::TXT, 2)->text(),
                 QString("no se pierde"));
        const QString propia = editor::RecuperacionEditor::instancia().base(r) + R::kAutomatico;
        QCOMPARE(copias(), QStringList{propia});
        QVERIFY(leer(propia).contains("no se pierde"));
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
        const QString s = QChar(0xB6);
        QStringList cuerpo{"[DOC]" + s + "EVOLUCION", "motivo" + s + "uno" + s};
        if (conIdentidad)
            cuerpo << "[ENT]" + s + R::nuevaIdentidad() + s;
        escribir("b.zuvkxdr", cuerpo);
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
        QVERIFY(!R::esApartada(QFileInfo(carpeta() + "b.zuvkxdr")));

        restaurar.dismiss();
        QVERIFY(m_clinica->restaurarCopia());
        plataforma().mensajes.clear();
        clicComoPersona(::control<ui::BotonPlano>(*v, "BotonRecuperar"));
        const QList<APLwDocumentos *> abiertos = entrada_programa::editoresVisibles();
        QCOMPARE(abiertos.size(), 1);
        QCOMPARE(motivo(abiertos.first())->text(), QString("uno"));
        QCOMPARE(plataforma().textos(), QStringList());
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
            QCOMPARE(guardadoDe(*v, archivo),
                     core::Format(QFileInfo(carpeta() + archivo).lastModified()));
        const QByteArray tarde = leer(bases.at(1) + R::kPendiente);
        QVERIFY(elegir(*v, bases.first() + R::kPendiente));
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        clicComoPersona(::control<ui::BotonPlano>(*v, "BotonEliminar"));
        QCOMPARE(copias(), QStringList{bases.at(1) + R::kPendiente});
        QCOMPARE(leer(bases.at(1) + R::kPendiente), tarde);
    }

    // "No" to the close question discards the entry the window holds: its
    // copies under every name, not only the window's own, so that it is not
    // offered again with older text; a copy set aside stays.
    void noDescartaLaEntrada()
    {
        apartarUna();
        const QString s = QChar(0xB6);
        const QString identidad = R::nuevaIdentidad();
        escribir("a.zuvkxdr", {"[DOC]" + s + "EVOLUCION", "motivo" + s + "viejo" + s,
                               "[ENT]" + s + identidad + s});
        escribir("b.zuvkxdrauto", {"[DOC]" + s + "EVOLUCION", "motivo" + s + "nuevo" + s,
                                   "[ENT]" + s + identidad + s});
        fechar("a.zuvkxdr", 120);
        APLwDocumentos *r = tomarUnica();
        QVERIFY(r);
        QCOMPARE(motivo(r)->text(), QString("nuevo"));
        QTest::keyClicks(motivo(r), " y luego");
        plataforma().mensajes.clear();
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        QVERIFY(r->close());
        QCOMPARE(plataforma().textos(), QStringList{core::kCambiosSinGuardar});
        QCOMPARE(copias(), QStringList{kApartada});
        QVERIFY(apartadaIntacta());
        auto v = pendientes(true);
        QVERIFY(v);
        QCOMPARE(filasDe(*v), QStringList{kApartada});
    }

    // A stored entry's copies left by a kill between its commit and their
    // removal, met on a backup copy older than the store: nothing there says
    // the entry is stored, so the window's entry is one of its own, and it
    // says so. What is typed there and kept as pending stays after the next
    // sign-in on the working store, whose sweep retires the stored entry's
    // copies.
    void respaldoNoRetiraLoEscrito()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString respaldo = dir.filePath("copia.zuvdb");
        QVERIFY(m_clinica->crearRespaldo(respaldo));
        APLwDocumentos *w = nueva("hola");
        QVERIFY(w);
        guardarComoPendiente(w);
        QHash<QString, QByteArray> antes;
        for (const QString &n : QDir(carpeta()).entryList(QDir::Files))
            antes.insert(n, leer(n));
        guardar(w);
        QCOMPARE(filas("Documentos"), 1);
        delete w;
        for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
            QFile f(carpeta() + it.key());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(it.value());
        }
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
        QCOMPARE(copias(), QStringList{escrita});
        QCOMPARE(s.ZUVGLvPendientesPacientes, QStringList{"1234"});
        APLwDocumentos *t = tomarUnica();
        QVERIFY(t);
        QCOMPARE(motivo(t)->text(), QString("hola desde el respaldo"));
    }
};

QTEST_MAIN(TstEntradaUnaVez)
#include "tst_entradaunavez.moc"
