/*
 * Drives the structure design window through its own widgets and checks three places afterwards:
 * what the window shows, what EstructuraDocumentos and EstructuraDocumentosD hold, and which
 * messages the test platform collected. One ClinicaPrueba store serves the whole run, and init()
 * empties both tables, the session and the message list before each test. Answers to questions and
 * names for file dialogs are queued on the platform before the action that asks for them, in the
 * order they will be asked. Many slots work in pairs, a _data table and the body that fetches its
 * columns.
 */
#include "app/Programa.h"
#include "core/Lanzador.h"
#include "core/RegistroAusente.h"
#include "core/Textos.h"
#include "data/Bd.h"
#include "data/Esquema.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "fixtures/CajasReales.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/EntradaPrograma.h"
#include "fixtures/FilasGuardadas.h"
#include "fixtures/OtraEstacion.h"
#include "fixtures/PlantillasMalas.h"
#include "mainwindow/APLwAPP.h"
#include "structures/APLwDocumentosAdmin.h"
#include "structures/ArrastreCampo.h"
#include "structures/Campo.h"
#include "structures/MenuAgregarCampo.h"
#include "structures/ModeloCampos.h"
#include "structures/RevisionLlenado.h"
#include "ui/AjusteTexto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QCalendarWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace structures;

// Lets a test table carry a list of answers as one column: addColumn and QFETCH move values
// through QVariant, which has to know the type. cierre() and plantillaMostradaYGuardada() use it
// to queue several answers from a single row.
Q_DECLARE_METATYPE(QList<ui::Respuesta>)

class TstAPLwDocumentosAdmin : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;

    // Binds `valores` to the question marks in order. The callers wrap the result in QVERIFY, so a
    // set-up statement that fails stops the test there instead of surfacing later as a wrong count
    // or an empty list.
    bool ejecutar(const QString &sql, const QVariantList &valores = {})
    {
        return m_clinica->ejecutar(sql, valores);
    }

    // Title and state are variants so that a null can be stored in either: listaOrdenadaYGris()
    // needs a structure without a title and one without a state. The fields are stored apart, by
    // campo() or filaCampo().
    bool estructura(const QString &documento, const QVariant &titulo, const QVariant &activo)
    {
        return ejecutar("INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) "
                        "VALUES (?, ?, ?)",
                        {documento, titulo, activo});
    }

    // One stored field row: the values of its columns from Documento to Activo.
    bool filaCampo(const QVariantList &columnas)
    {
        // Fourteen columns and fourteen marks; `columnas` must follow this order, since nothing
        // pairs a value with its name. The column Tipo is not among them, and camposCargados()
        // fills it afterwards with an UPDATE.
        return ejecutar("INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, "
                        "Objeto, MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, "
                        "Requerido, Activo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        columnas);
    }

    // A field row with workable defaults. The top margin is twice the order, so fields 1, 2 and 3
    // stand at 2, 4 and 6 cm. The width has a decimal comma and the height a decimal point, so a
    // load meets both. In `datos` the default value stands between the two ¶ marks and the
    // configuration after the second. A null `activo` makes a row that the load cannot read, which
    // filaIlegibleDetieneLaCarga() relies on.
    bool campo(const QString &documento, int orden, const QString &nombre, const QString &objeto,
               const QVariant &activo = true, const QVariant &lateral = "1",
               const QVariant &requerido = "0", const QString &datos = "ZUV5¶¶")
    {
        return filaCampo({documento, orden, nombre, "Título de " + nombre, objeto, lateral,
                          QString::number(orden * 2), "5,5", "0.5", "", "50", datos, requerido,
                          activo});
    }

    // Changes the session shared by the whole process. Called before the window is built, it
    // decides the state the window opens in; called on an open window, as guardadoSinDerecho()
    // does, it shows whether an action checks the right again at the moment it runs.
    static void sesion(bool configuracion, bool crear, bool imprimir)
    {
        data::Sesion &s = data::sesion();
        s.ZUVGLvPermisoConfiguracionAcceso = configuracion;
        s.ZUVGLvPermisoDocumentosClinicosCrear = crear;
        s.ZUVGLvPermisoDocumentosClinicosImprimir = imprimir;
    }

    // Searches the whole tree below `w` by object name and type, so a control of another class
    // with the right name is not found either. The warning names the control before a caller that
    // uses the pointer directly stops on null; callers that go through clic() get a failed check
    // instead.
    template <typename T> static T *hijo(QWidget *w, const QString &nombre)
    {
        T *h = w->findChild<T *>(nombre);
        if (!h)
            qWarning() << "no hay" << nombre;
        return h;
    }

    // The header has three boxes: 1 the title, 2 the internal name, 3 the state in words.
    static QString texto(QWidget *w, int i)
    {
        return hijo<QLineEdit>(w, QString("ItemText(%1)").arg(i))->text();
    }

    // The titles in the order drawn. The grid's own calls count rows from 1, while the list
    // returned here counts from 0, so grid row 2 is at position 1. A structure stored with a null
    // title appears as an empty string.
    static QStringList titulosLista(APLwDocumentosAdmin &w)
    {
        auto *lista = hijo<ui::Rejilla>(&w, "ListaDatos");
        QStringList r;
        for (int f = 1; f <= lista->filas(); ++f)
            r << lista->celda(f, "DataValue");
        return r;
    }

    // The header as locked (true) or unlocked (false), by its colours.
    static bool encabezadoBloqueado(QWidget *w)
    {
        // Both flags start true and each of the three boxes can only turn them off, so one box out
        // of step spoils the verdict. Since a caption cannot have both colours at once, the flags
        // can agree only when both are false: a header half locked, half not. That case is
        // reported as a warning and returned as not locked. The locked reading also demands
        // disabled boxes, the unlocked one goes by colour alone.
        bool bloqueado = true, abierto = true;
        for (int i = 1; i <= 3; ++i) {
            auto *e = hijo<QLineEdit>(w, QString("ItemText(%1)").arg(i));
            auto *t = hijo<QLabel>(w, QString("ItemTitulo(%1)").arg(i));
            auto *b = hijo<QFrame>(w, QString("ItemBorde(%1)").arg(i));
            const ui::ColorVB titulo = ui::vbColor(t->palette().color(QPalette::WindowText));
            const qint64 borde = b->property("BorderColor").toLongLong();
            bloqueado = bloqueado && !e->isEnabled() && titulo == 12632256 && borde == 16250356;
            abierto = abierto && titulo == 7692887 && borde == 14737632;
        }
        if (bloqueado == abierto)
            qWarning() << "header neither locked nor unlocked";
        return bloqueado;
    }

    // A press and release of the left button at the control's centre.
    static void clic(QWidget *w)
    {
        // A failed check here marks the test as failed but returns from this helper only, so the
        // calling test goes on to its next statement. The first failure in the log is the one to
        // read.
        QVERIFY2(w, "no such control");
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }

    // The list's row titled `titulo`, clicked at its centre through the
    // window, as a person's click arrives.
    static void elegir(APLwDocumentosAdmin &w, const QString &titulo)
    {
        auto *lista = hijo<ui::Rejilla>(&w, "ListaDatos");
        // The position from titulosLista() counts from 0, as the model's rows do, so it goes into
        // index() unchanged: with "Consulta" and "Otro" listed, "Otro" is position 1 here and row
        // 2 for filaSeleccionada(). With two equal titles the first one is clicked.
        const int fila = titulosLista(w).indexOf(titulo);
        QVERIFY(fila >= 0);
        const QRect r = lista->visualRect(lista->model()->index(fila, 1));
        // The click is sent to the native window in window coordinates, and Qt finds the widget
        // under it and moves the focus, which lets a header box be left and judged on the way. The
        // window must have been shown, because a widget has no window handle before that.
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {},
                          lista->viewport()->mapTo(&w, r.center()));
    }

    // Every row of `tabla` as stored, in `orden`.
    QStringList filasDe(const QString &tabla, const QString &orden) const
    {
        // Table and order are joined into the statement, since names cannot be bound as values;
        // they come from the tests' own literals. Two snapshots are compared as whole lists, so
        // the order has to settle every row's place, as "Documento, Orden" does for the fields.
        return filasGuardadas(m_clinica->cadenaDatos(),
                              "SELECT * FROM " + tabla + " ORDER BY " + orden);
    }

    // Shown and active, so that focus moves as a user's clicks move it.
    static bool activa(QWidget &w)
    {
        // Without an active window setFocus() produces no focus events, and the checks made on
        // leaving a box would not run. False means that the system did not activate the window in
        // time, which callers treat as a failed set-up.
        w.show();
        QApplication::setActiveWindow(&w);
        return QTest::qWaitForWindowActive(&w);
    }

    int cuenta(const QString &tabla) const
    {
        // A query that fails gives -1, not 0, so a check that nothing was written cannot pass
        // because the table could not be read.
        const data::ResultadoBd r =
            data::Bd::consultar(m_clinica->cadenaDatos(), "SELECT COUNT(*) FROM " + tabla);
        return r.ok && !r.vacio() ? r.filas.first().value(0).toInt() : -1;
    }

    // A new structure of three fields typed into the window.
    static void llenarNueva(APLwDocumentosAdmin &w)
    {
        // The form is reset first, since a reset after typing would empty the boxes again. The
        // rows go into the model only: a test that needs the fields drawn on the page calls
        // proModulo_Documento_LoadLST(0) afterwards. The result is "Motivo", a required text of
        // 100, "Peso", a byte number, and "Fuma", a yes/no without size, at rows 1 to 3. The top
        // margin is not set, so the three share the top of the page.
        w.proFormDatos_Nuevo();
        hijo<QLineEdit>(&w, "ItemText(1)")->setText("Consulta");
        hijo<QLineEdit>(&w, "ItemText(2)")->setText("DocumentoPrueba");
        const QStringList nombres = {"Motivo", "Peso", "Fuma"};
        const QStringList tipos = {"TXTCT", "NUMER", "OSINO"};
        const QStringList tamanos = {"100", "Byte (0 a 255)", ""};
        for (int i = 0; i < 3; ++i) {
            CampoRegistro r;
            r.objINDX = i + 1;
            r.Campo = nombres.at(i);
            r.Titulo = nombres.at(i);
            r.Objeto = tipos.at(i);
            r.Tamano = tamanos.at(i);
            r.MLateral = 2.5f;
            r.TAncho = 4;
            r.TAlto = 0.5f;
            r.Activo = true;
            r.Requerido = i == 0;
            w.PanelCamposLST().agregar(r);
        }
    }

    // A kind button pressed at `px` (its pixels) and dropped at `twips` on the page.
    static bool soltarDelMenu(APLwDocumentosAdmin &w, const QString &boton, QPoint px, QPoint twips)
    {
        // The press fixes where on the button the field is held, and the drop places the field's
        // corner that far up and left of the point. At 15 twips per pixel a press at (20, 14)
        // holds it 300 twips in and 210 down, so a drop at (1000, 700) puts the corner at (700,
        // 490), which is about 1,2 and 0,9 cm. The release comes before the drop, because the drag
        // itself is not run here.
        auto *b = hijo<BotonTipoCampo>(&w, boton);
        QTest::mousePress(b, Qt::LeftButton, {}, px);
        QTest::mouseRelease(b, Qt::LeftButton, {}, px);
        QWidget *pagina = w.DocumentoPAG();
        QDropEvent e(QPointF(ui::Twips::enPixeles(twips.x()), ui::Twips::enPixeles(twips.y())),
                     Qt::CopyAction, datosArrastre(b->arrastre()), Qt::LeftButton, Qt::NoModifier);
        // Straight to the page: the application routes a drop only to the
        // target of a drag it is running itself.
        static_cast<QObject *>(pagina)->event(&e);
        // A drop event does not own the data it carries, so the object made by datosArrastre() is
        // deleted here once the page has handled the event. The accepted flag lives in the event
        // and can still be read.
        delete e.mimeData();
        return e.isAccepted();
    }

private Q_SLOTS:
    // The store is built once because it is shared by the whole run. If it is not valid the check
    // fails here and QTest runs none of the test functions.
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
    }

    // Runs before every test function and again for every row of its table, so no row sees what
    // the one before it stored. A check that fails here keeps that row's test from running. The
    // inner block ends the connection before the other statements are sent.
    void init()
    {
        {
            // Data tables that earlier saves created.
            data::Conexion c(m_clinica->cadenaDatos());
            // The saves under test create a data table named after the structure, and a store may
            // keep that name in small letters, so the prefix is compared without case. The drop
            // uses the name exactly as the store lists it, quoted by identificador().
            for (const QString &t : c.db().tables())
                if (t.startsWith("documentoprueba", Qt::CaseInsensitive))
                    QVERIFY(c.ejecutar("DROP TABLE " + c.identificador(t)).ok);
        }
        QVERIFY(ejecutar("DELETE FROM EstructuraDocumentosD"));
        QVERIFY(ejecutar("DELETE FROM EstructuraDocumentos"));
        // The reset comes first, as it would wipe the values given below. The store's address, the
        // user, the sign-in date and the rights are what the window reads from the session in
        // these tests.
        data::reiniciarSesion();
        data::sesion().ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        data::sesion().ZUVGLvUsuarioNombre = "Administrador";
        data::sesion().ZUVGLvSesionFecha = QDate(2024, 3, 5);
        sesion(true, true, true);
        m_clinica->plataforma()->mensajes.clear();
        // Each test counts the error windows it shows itself.
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
    }

    // Active structures come first and the others after, each group by title, so "Archivo viejo"
    // follows "Bitácora" in spite of its A. A null title sorts first as an empty one, and a null
    // state counts as not active. Rows 1 to 3 must therefore carry the ON icon, rows 4 and 5 the
    // OFF icon and the grey text.
    void listaOrdenadaYGris()
    {
        QVERIFY(estructura("DocumentoB", "Bitácora", true));
        QVERIFY(estructura("DocumentoZ", "Archivo viejo", false));
        QVERIFY(estructura("DocumentoA", "Anamnesis", true));
        QVERIFY(estructura("DocumentoN", QVariant(), true));
        QVERIFY(estructura("DocumentoX", "Sin estado", QVariant()));
        APLwDocumentosAdmin w;
        QCOMPARE(titulosLista(w),
                 (QStringList{"", "Anamnesis", "Bitácora", "Archivo viejo", "Sin estado"}));
        auto *lista = hijo<ui::Rejilla>(&w, "ListaDatos");
        const int valor = lista->columna("DataValue");
        QVERIFY(!lista->columnaVisible(lista->columna("DataKey")));
        QCOMPARE(lista->celda(2, "DataKey"), QString("DocumentoA"));
        // The image list counts from 1 and the cell's icon from 0, hence the subtraction. The
        // check that follows turns down an icon whose number came back as 0.
        const int on = lista->imagenes().indice("icoEstadoON") - 1;
        const int off = lista->imagenes().indice("icoEstadoOFF") - 1;
        QVERIFY(on >= 0 && off >= 0);
        // Kept as a lambda because it runs twice: on the list as opened, and after a filter has
        // been set and taken away, when rows are reused and could keep the look of an earlier
        // entry. A failure inside leaves only the lambda, but still fails the test.
        auto aspecto = [&] {
            for (int f : {1, 2, 3}) {
                QCOMPARE(lista->iconoCelda(f, valor), on);
                QVERIFY(ui::vbColor(lista->colorCelda(f, valor)) != 12632256);
            }
            for (int f : {4, 5}) {
                QCOMPARE(lista->iconoCelda(f, valor), off);
                QCOMPARE(ui::vbColor(lista->colorCelda(f, valor)), ui::ColorVB(12632256));
            }
        };
        aspecto();
        QCOMPARE(lista->filaSeleccionada(), 0);

        // A narrower list and back: each row takes the look of its own entry.
        w.proFormUI_ListaDatosFiltrar("viejo");
        QCOMPARE(titulosLista(w), QStringList{"Archivo viejo"});
        QCOMPARE(lista->celda(1, "DataKey"), QString("DocumentoZ"));
        QCOMPARE(lista->iconoCelda(1, valor), off);
        w.proFormUI_ListaDatosFiltrar("");
        QCOMPARE(titulosLista(w).size(), 5);
        aspecto();
    }

    void filtro_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("titulos");
        QTest::newRow("vacio") << "  " << QStringList{"Consulta", "Control 2", "Historia Médica"};
        QTest::newRow("sin mayusculas") << "CONS" << QStringList{"Consulta"};
        QTest::newRow("con blancos") << "  cons " << QStringList{"Consulta"};
        // Capital and small letters are the same to the filter but accents are not: "medica" finds
        // nothing where "médica" finds "Historia Médica".
        QTest::newRow("sin tilde") << "medica" << QStringList{};
        QTest::newRow("con tilde") << "médica" << QStringList{"Historia Médica"};
        // A number is looked for in the internal name and not in the title. "2" finds
        // DocumentoConsulta2 and DocumentoHistoria21, whose titles have no digit, and leaves out
        // "Control 2", whose internal name is DocumentoControl.
        QTest::newRow("numero busca el nombre interno")
            << "2" << QStringList{"Consulta", "Historia Médica"};
    }

    // Setting the box's text is enough to filter, no key is needed. The button beside the box is
    // hidden while the text is empty or blank, since there is no search to clear. Emptying the
    // table at the end proves where the rows come from: with the filter removed the three titles
    // are back although the store has none.
    void filtro()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, titulos);
        QVERIFY(estructura("DocumentoConsulta2", "Consulta", true));
        QVERIFY(estructura("DocumentoHistoria21", "Historia Médica", true));
        QVERIFY(estructura("DocumentoControl", "Control 2", true));
        APLwDocumentosAdmin w;
        hijo<QLineEdit>(&w, "ListaDatosBuscarTXT")->setText(texto);
        QCOMPARE(titulosLista(w), titulos);
        QCOMPARE(hijo<QWidget>(&w, "ListaDatosBuscarBTN")->isHidden(), texto.trimmed().isEmpty());
        // The store is read once; filtering works on what was read.
        QVERIFY(ejecutar("DELETE FROM EstructuraDocumentos"));
        w.proFormUI_ListaDatosFiltrar(QString());
        QCOMPARE(titulosLista(w).size(), 3);
    }

    void apertura_data()
    {
        QTest::addColumn<bool>("crear");
        QTest::addColumn<bool>("imprimir");
        QTest::newRow("todos los derechos") << true << true;
        QTest::newRow("solo imprimir") << false << true;
        QTest::newRow("solo crear") << true << false;
        QTest::newRow("ninguno") << false << false;
    }

    // The two rights act on different controls. The printing right enables "Imprimir", while the
    // creation right enables "Guardar" and decides whether the header is locked. The internal name
    // stays disabled in all four rows, because a stored structure keeps it. The structure is
    // stored as not active so that the state box and its icon have to show something other than
    // the opening "Disponible".
    void apertura()
    {
        QFETCH(bool, crear);
        QFETCH(bool, imprimir);
        sesion(true, crear, imprimir);
        QVERIFY(estructura("DocumentoConsulta", "Consulta", false));
        QVERIFY(campo("DocumentoConsulta", 1, "cpoMotivo", "TXTCT"));
        APLwDocumentosAdmin w;
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 1);
        w.proFormDatos_Mostrar("Documento", "DocumentoConsulta");
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        QCOMPARE(texto(&w, 1), QString("Consulta"));
        QCOMPARE(texto(&w, 2), QString("DocumentoConsulta"));
        QCOMPARE(texto(&w, 3), QString("No disponible"));
        QCOMPARE(w.tituloCargado(), QString("Consulta"));
        QCOMPARE(w.documentoCargado(), QString("DocumentoConsulta"));
        QCOMPARE(hijo<QLabel>(&w, "ItemImagen(3)")->property("Imagen").toString(),
                 QString("icoEstadoOFF"));
        QVERIFY(!hijo<QLineEdit>(&w, "ItemText(2)")->isEnabled());
        QCOMPARE(hijo<QWidget>(&w, "BotonImprimir")->isEnabled(), imprimir);
        QCOMPARE(hijo<QWidget>(&w, "BotonGuardar")->isEnabled(), crear);
        QCOMPARE(encabezadoBloqueado(&w), !crear);
        QCOMPARE(hijo<QLineEdit>(&w, "ItemText(1)")->isEnabled(), crear);
        // Fields are added to a new structure only, so the button is hidden for a stored one
        // whatever the rights.
        QVERIFY(hijo<QWidget>(&w, "BotonAgregarCampo")->isHidden());
        auto *guardar = hijo<ui::BotonPlano>(&w, "BotonGuardar");
        QCOMPARE(guardar->text(), QString("Guardado"));
        QCOMPARE(guardar->property("Imagen").toString(), QString("icoSaved"));
        QVERIFY(!w.ZUVADMvFormDatosCambios());
        QCOMPARE(w.PanelCamposLST().filas(), 1);
        QVERIFY(w.DocumentoPAG()->tieneCampo(1));
        QVERIFY(!w.estructuraIncompleta());
    }

    // A structure the store no longer has, chosen from a list read before
    // another workstation deleted it: the window says so, lists what the
    // store holds, and comes back to the state it opens in, with nothing of
    // the structure shown before to save, print or lay out.
    void aperturaDeEstructuraAusente_data()
    {
        QTest::addColumn<bool>("configuracion");
        QTest::newRow("con derecho de configuración") << true;
        QTest::newRow("sin derecho de configuración") << false;
    }

    // A good structure is opened first, so that the failed opening has something to clear away: a
    // title, a name, a field and an enabled print button. The list is drawn before the other
    // workstation deletes "Otro", which leaves a row on screen that no longer leads anywhere.
    void aperturaDeEstructuraAusente()
    {
        QFETCH(bool, configuracion);
        sesion(configuracion, true, true);
        QVERIFY(estructura("DocumentoConsulta", "Consulta", true));
        QVERIFY(campo("DocumentoConsulta", 1, "cpoMotivo", "TXTCT"));
        QVERIFY(estructura("DocumentoOtro", "Otro", true));
        APLwDocumentosAdmin w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        elegir(w, "Consulta");
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        QCOMPARE(w.PanelCamposLST().filas(), 1);
        QVERIFY(OtraEstacion(m_clinica->cadenaDatos())
                    .cambiar("DELETE FROM EstructuraDocumentos WHERE Documento = ?",
                             {"DocumentoOtro"}));
        elegir(w, "Otro");

        QCOMPARE(m_clinica->plataforma()->textos(),
                 QStringList{core::textoRegistroAusente("el documento 'Otro'")});
        QCOMPARE(titulosLista(w), QStringList{"Consulta"});
        // The same values the window starts with: 1, a new structure, for a user with the
        // configuration right, and 0 for one without it. Saving and the panels follow that state,
        // while printing is off in both because there is nothing stored to print.
        QCOMPARE(w.ZUVLCvFormDatosProceso(), configuracion ? 1 : 0);
        QVERIFY(!w.ZUVADMvFormDatosCambios());
        QCOMPARE(texto(&w, 1), QString());
        QCOMPARE(texto(&w, 2), QString());
        QCOMPARE(encabezadoBloqueado(&w), !configuracion);
        QCOMPARE(w.PanelCamposLST().filas(), 0);
        QVERIFY(!hijo<QWidget>(&w, "BotonImprimir")->isEnabled());
        QCOMPARE(hijo<QWidget>(&w, "BotonGuardar")->isEnabled(), configuracion);
        QCOMPARE(hijo<QWidget>(&w, "BotonPaneles")->isEnabled(), configuracion);
    }

    // A stored structure shown, its title or a field's title changed, and
    // meanwhile another workstation deletes the structure, retitles it, or
    // deletes it and stores another structure under its internal name.
    // "Guardar" writes over none of them: the structure's rows and its fields'
    // rows stay as they are, the user is told once that the structure is
    // gone, with no error window, and what was typed stays on the window.
    // Untouched, the save writes as ever.
    void guardarSobreEstructuraCambiada_data()
    {
        QTest::addColumn<QString>("edicion");
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("saliendo"); // through the question on leaving, "Sí"
        // Four changes made elsewhere, each met by three ways of saving: the title edited, a
        // field's title edited, and the title edited and saved through the question on leaving.
        // That gives twelve rows, three of which, those with no change, must write.
        for (const char *cambio :
             {"ninguno", "eliminada", "retitulada", "su nombre interno a otra"}) {
            for (const char *edicion : {"título", "título de campo"})
                QTest::addRow("%s, %s", edicion, cambio)
                    << QString(edicion) << QString(cambio) << false;
            QTest::addRow("saliendo, %s", cambio) << QString("título") << QString(cambio) << true;
        }
    }

    // The edit is made first and the other workstation acts second, so the window saves from a
    // picture that is out of date. The rest is a comparison of snapshots: the tables as the other
    // workstation left them must be the tables found after "Guardar".
    void guardarSobreEstructuraCambiada()
    {
        QFETCH(QString, edicion);
        QFETCH(QString, cambio);
        QFETCH(bool, saliendo);
        QVERIFY(estructura("DocumentoConsulta", "Consulta", true));
        QVERIFY(campo("DocumentoConsulta", 1, "cpoMotivo", "TXTCT"));
        QVERIFY(estructura("DocumentoOtro", "Otro", true));
        QVERIFY(campo("DocumentoOtro", 1, "cpoNota", "TXTCT"));
        APLwDocumentosAdmin w;
        QVERIFY(activa(w));
        elegir(w, "Consulta");
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        QCOMPARE(w.tituloCargado(), QString("Consulta"));

        const QString nuevo = edicion == "título" ? "Consulta general" : "Motivo de consulta";
        QLineEdit *entrada = nullptr;
        if (edicion == "título") {
            entrada = hijo<QLineEdit>(&w, "ItemText(1)");
        } else {
            // A field's title is edited in the configuration panel: the third entry of the panels
            // menu opens it, a click on the field's caption on the page chooses the field, and box
            // 2 of the panel holds its title. Box 2 is empty of any field until one is chosen, so
            // the click on the page cannot come later.
            clic(hijo<QWidget>(&w, "BotonPaneles"));
            clic(hijo<QWidget>(&w, "BotonPanelesMenuBTN(3)"));
            clic(hijo<QWidget>(&w, "DocumentoOBJ_TTL(1)"));
            entrada = hijo<QLineEdit>(&w, "PanelCampoCFG_ItemTXT(2)");
        }
        QVERIFY(entrada && entrada->isVisible() && entrada->isEnabled());
        clic(entrada);
        QTRY_VERIFY(entrada->hasFocus());
        // Selected from the keyboard: Ctrl+A is the window's "Agregar".
        QTest::keyClick(entrada, Qt::Key_End);
        QTest::keyClick(entrada, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClicks(entrada, nuevo);
        QCOMPARE(entrada->text(), nuevo);
        QVERIFY(w.ZUVADMvFormDatosCambios());

        const OtraEstacion o(m_clinica->cadenaDatos());
        const QVariantList suya{"DocumentoConsulta"};
        if (cambio == "eliminada") {
            QVERIFY(o.cambiar("DELETE FROM EstructuraDocumentos WHERE Documento = ?", suya));
        } else if (cambio == "retitulada") {
            QVERIFY(o.cambiar("UPDATE EstructuraDocumentos SET Titulo = 'Consulta externa' "
                              "WHERE Documento = ?",
                              suya));
        } else if (cambio == "su nombre interno a otra") {
            // The hardest change to notice: the internal name exists again, so a look for that key
            // alone would succeed. Title and fields belong to another structure, "Control
            // prenatal" with "cpoSemanas", and a save that went by the name would replace them.
            QVERIFY(o.cambiar("DELETE FROM EstructuraDocumentosD WHERE Documento = ?", suya));
            QVERIFY(o.cambiar("DELETE FROM EstructuraDocumentos WHERE Documento = ?", suya));
            QVERIFY(o.cambiar("INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) "
                              "VALUES (?, ?, ?)",
                              {"DocumentoConsulta", "Control prenatal", true}));
            QVERIFY(o.cambiar(
                "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
                "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {"DocumentoConsulta", 1, "cpoSemanas", "Semanas", "TXTCT", "1", "2", "5,5", "0.5",
                 "", "50", "ZUV5¶¶", "0", true}));
        }
        // Taken after the other workstation's change and not before it. Compared after the save,
        // they show both that the deleted structure was not written back and that the new owner of
        // the name was not altered.
        const QStringList estructuras = filasDe("EstructuraDocumentos", "Documento");
        const QStringList campos = filasDe("EstructuraDocumentosD", "Documento, Orden");
        m_clinica->plataforma()->mensajes.clear();

        // The question on leaving is expected as the first message on that road and is absent on
        // the other, so both roads share the comparisons below by putting this list in front.
        const QStringList pregunta =
            saliendo ? QStringList{QString::fromUtf8(core::kCambiosSinGuardar)} : QStringList();
        if (saliendo) {
            m_clinica->plataforma()->respuestas.enqueue(ui::Respuesta::Si);
            w.close();
            QVERIFY(m_clinica->plataforma()->respuestas.isEmpty());
            // Closed only when the save was made.
            QCOMPARE(w.isVisible(), cambio != "ninguno");
        } else {
            clic(hijo<QWidget>(&w, "BotonGuardar"));
        }
        QCOMPARE(m_clinica->erroresMostrados(), QStringList());
        auto *guardar = hijo<ui::BotonPlano>(&w, "BotonGuardar");
        if (cambio == "ninguno") {
            QCOMPARE(m_clinica->plataforma()->textos(), pregunta);
            QCOMPARE(guardar->text(), QString("Guardado"));
            // The edited title lives in a different table for each kind of edit. The structure has
            // a single field, so the first row read is the right one in either table.
            const QString columna = edicion == "título" ? "Titulo FROM EstructuraDocumentos"
                                                        : "Titulo FROM EstructuraDocumentosD";
            QCOMPARE(data::Bd::consultar(m_clinica->cadenaDatos(),
                                         "SELECT " + columna + " WHERE Documento = ?", suya)
                         .valor(0, "Titulo")
                         .toString(),
                     nuevo);
            return;
        }
        // Nothing written, on the structure as read nor on whatever carries
        // its internal name now.
        QCOMPARE(filasDe("EstructuraDocumentos", "Documento"), estructuras);
        QCOMPARE(filasDe("EstructuraDocumentosD", "Documento, Orden"), campos);
        QCOMPARE(m_clinica->plataforma()->textos(),
                 pregunta + QStringList{core::textoRegistroAusente("el documento 'Consulta'")});
        // What was typed stays, still to be saved.
        QCOMPARE(entrada->text(), nuevo);
        if (edicion == "título")
            QCOMPARE(texto(&w, 1), nuevo);
        else
            QCOMPARE(w.PanelCamposLST().fila(1).Titulo, nuevo);
        QVERIFY(w.ZUVADMvFormDatosCambios());
        QCOMPARE(guardar->text(), QString("Guardar"));
    }

    // After "ya no se encuentra el documento" on a
    // save, the list kept the old title drawn chosen and a click on it did
    // nothing. The list is read again: the structure as it now stands is
    // listed, no row is the page's (whose work stays), and a click on it
    // shows it, after a stopped move too.
    void listaTrasGuardarUnaAusente_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QStringList>("lista");
        QTest::newRow("retitulada") << "retitulada" << QStringList{"Consulta externa", "Otro"};
        QTest::newRow("eliminada") << "eliminada" << QStringList{"Otro"};
    }

    // The title is changed through setText(), which marks the window as changed without needing
    // the keyboard. The other workstation then deletes or retitles the structure, the save is
    // refused, and from there on the test follows the list rather than the page: which rows it
    // has, which one is drawn chosen, and what a click on it does.
    void listaTrasGuardarUnaAusente()
    {
        QFETCH(QString, cambio);
        QFETCH(QStringList, lista);
        QVERIFY(estructura("DocumentoConsulta", "Consulta", true));
        QVERIFY(campo("DocumentoConsulta", 1, "cpoMotivo", "TXTCT"));
        QVERIFY(estructura("DocumentoOtro", "Otro", true));
        QVERIFY(campo("DocumentoOtro", 1, "cpoNota", "TXTCT"));
        APLwDocumentosAdmin w;
        QVERIFY(activa(w));
        elegir(w, "Consulta");
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        auto *titulo = hijo<QLineEdit>(&w, "ItemText(1)");
        titulo->setText("Consulta general");
        QVERIFY(w.ZUVADMvFormDatosCambios());
        const OtraEstacion o(m_clinica->cadenaDatos());
        if (cambio == "eliminada") {
            QVERIFY(o.cambiar("DELETE FROM EstructuraDocumentos WHERE Documento = ?",
                              {"DocumentoConsulta"}));
        } else {
            QVERIFY(o.cambiar("UPDATE EstructuraDocumentos SET Titulo = 'Consulta externa' "
                              "WHERE Documento = ?",
                              {"DocumentoConsulta"}));
        }
        auto &p = *m_clinica->plataforma();
        clic(hijo<QWidget>(&w, "BotonGuardar"));
        QTRY_COMPARE(p.textos(),
                     QStringList{core::textoRegistroAusente("el documento 'Consulta'")});
        auto *rejilla = hijo<ui::Rejilla>(&w, "ListaDatos");
        QCOMPARE(titulosLista(w), lista);
        QTRY_COMPARE(rejilla->filaSeleccionada(), 0);
        QCOMPARE(titulo->text(), QString("Consulta general")); // the work stays
        // A move stopped by "Cancelar" draws no row chosen either.
        p.respuestas.enqueue(ui::Respuesta::Cancelar);
        elegir(w, "Otro");
        QTRY_COMPARE(p.textos().size(), 2);
        // Gives pending events time to run before the row is read. A QTRY_COMPARE would be
        // satisfied at once by a 0 that a later event was about to change, so it could not show
        // that the row stays unchosen.
        QTest::qWait(30);
        QCOMPARE(rejilla->filaSeleccionada(), 0);
        QCOMPARE(titulo->text(), QString("Consulta general"));
        if (cambio == "eliminada")
            return;
        // The structure as it now stands is chosen with a click.
        p.respuestas.enqueue(ui::Respuesta::No);
        // The answer "No" gives up the title typed here, so the move goes ahead and the page shows
        // what the store holds now. "Consulta externa" sorts before "Otro", which makes it row 1.
        elegir(w, "Consulta externa");
        QTRY_COMPARE(titulo->text(), QString("Consulta externa"));
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        QVERIFY(!w.ZUVADMvFormDatosCambios());
        QTRY_COMPARE(rejilla->filaSeleccionada(), 1);
    }

    // One refusal at a time, in the header: the title and the internal name are
    // each judged on leaving. Another workstation stores a structure with
    // both typed here: the internal name's offer, answered No, gave the
    // focus back to it and took it from the title the user clicked, whose
    // own offer took it back in turn, without end. One refusal at a time:
    // the title is judged when the user leaves it.
    void encabezadoConDosRechazos()
    {
        // llenarNueva() gives the title "Consulta" and the name "DocumentoPrueba", and both become
        // duplicates when the other workstation stores the same pair. The focus is put in the name
        // first, so that the click on the title is what leaves it and starts the first check.
        APLwDocumentosAdmin w;
        llenarNueva(w);
        QVERIFY(activa(w));
        auto *titulo = hijo<QLineEdit>(&w, "ItemText(1)");
        auto *nombre = hijo<QLineEdit>(&w, "ItemText(2)");
        clic(nombre);
        QTRY_VERIFY(nombre->hasFocus());
        QVERIFY(OtraEstacion(m_clinica->cadenaDatos())
                    .cambiar("INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) "
                             "VALUES (?, ?, ?)",
                             {"DocumentoPrueba", "Consulta", true}));
        auto &p = *m_clinica->plataforma();
        // Twenty refusals are far more than the two expected. A chain of boxes that kept answering
        // itself would use them up and be seen as endless, instead of stopping early because the
        // queue ran dry.
        for (int i = 0; i < 20; ++i)
            p.respuestas.enqueue(ui::Respuesta::No);
        // Empties what is left of the twenty on every way out, a failed check included. Answers
        // still queued would be taken by the questions of the next test.
        const auto sinRespuestas = qScopeGuard([&p] { p.respuestas.clear(); });
        CajasReales cajas(p);
        clicComoPersona(titulo);
        QTest::qWait(200);
        QVERIFY2(!cajas.sinFin(), "un mensaje tras otro, sin fin");
        QCOMPARE(cajas.mostradas(), 1);
        QTRY_VERIFY(nombre->hasFocus());
        // Mended, the title is entered, and refused when it is left.
        nombre->selectAll();
        QTest::keyClicks(nombre, "DocumentoNueva");
        clicComoPersona(titulo);
        QTRY_VERIFY(titulo->hasFocus());
        // Still one box: entering the title judges nothing. The second one comes when Tab leaves
        // it, and after that refusal the focus is back in the title.
        QCOMPARE(cajas.mostradas(), 1);
        QTest::keyClick(titulo, Qt::Key_Tab);
        QTest::qWait(100);
        QVERIFY2(!cajas.sinFin(), "un mensaje tras otro, sin fin");
        QCOMPARE(cajas.mostradas(), 2);
        QCOMPARE(p.textos(), (QStringList{core::kYaExiste, core::kYaExiste}));
        QTRY_VERIFY(titulo->hasFocus());
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 1);
    }

    // An empty key is ignored: title, field rows and the mark for unsaved changes stay as they
    // were. The mark is set by hand beforehand, so that a reload, which would clear it, could not
    // go unnoticed.
    void aperturaSinNombre()
    {
        QVERIFY(estructura("DocumentoConsulta", "Consulta", true));
        QVERIFY(campo("DocumentoConsulta", 1, "cpoMotivo", "TXTCT"));
        APLwDocumentosAdmin w;
        w.proFormDatos_Mostrar("Documento", "DocumentoConsulta");
        w.proFormDatos_MarcarCambios(true);
        w.proFormDatos_Mostrar("Documento", "");
        QCOMPARE(texto(&w, 1), QString("Consulta"));
        QCOMPARE(w.PanelCamposLST().filas(), 1);
        QVERIFY(w.ZUVADMvFormDatosCambios());
    }

    // The second row has a null state, which the load cannot read. Loading stops at that row and
    // does not skip it: "cpoNotas" is sound but comes after it and is left out as well. The model
    // keeps one row, the page the index 0 it has even when empty plus field 1, and a single error
    // window names the field. The incomplete mark set here is what later blocks a save.
    void filaIlegibleDetieneLaCarga()
    {
        QVERIFY(estructura("DocumentoConsulta", "Consulta", true));
        QVERIFY(campo("DocumentoConsulta", 1, "cpoMotivo", "TXTCT"));
        QVERIFY(campo("DocumentoConsulta", 2, "cpoRoto", "TXTCT", QVariant()));
        QVERIFY(campo("DocumentoConsulta", 3, "cpoNotas", "TXTAM"));
        APLwDocumentosAdmin w;
        w.proFormDatos_Mostrar("Documento", "DocumentoConsulta");
        QCOMPARE(w.PanelCamposLST().filas(), 1);
        QCOMPARE(w.PanelCamposLST().celda(1, ColCampos::Campo).toString(), QString("cpoMotivo"));
        QVERIFY(w.estructuraIncompleta());
        QCOMPARE(w.DocumentoPAG()->indices(), (QList<int>{0, 1}));
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        QVERIFY(m_clinica->erroresMostrados().first().contains("cpoRoto"));
        // Opening another structure starts afresh.
        QVERIFY(estructura("DocumentoSano", "Sano", true));
        w.proFormDatos_Mostrar("Documento", "DocumentoSano");
        QVERIFY(!w.estructuraIncompleta());
    }

    // The rows are stored as 2, 1, 3 and must come back by Orden. The first has nulls for margin
    // and required, which read as 1 cm and false. The second is required and not active, with its
    // margin written "2.5". A field that is not active stays in the model but is not drawn, which
    // is why the page has no index 2.
    void camposCargados()
    {
        QVERIFY(estructura("DocumentoConsulta", "Consulta", true));
        QVERIFY(campo("DocumentoConsulta", 2, "cpoOculto", "TXTAM", false, "2.5", "1"));
        QVERIFY(campo("DocumentoConsulta", 1, "cpoMotivo", "TXTCT", true, QVariant(), QVariant(),
                      "ZUV5¶dolor¶"));
        QVERIFY(campo("DocumentoConsulta", 3, "cpoPeso", "Cuadro de texto", true, "3,5", "0"));
        // A row in another form: the kind is spelled out in words over two columns, and the data
        // has no ZUV5 mark. "Cuadro de texto" with the type "Número" must read as NUMER, and the
        // bare "70" is taken whole as the default value.
        QVERIFY(ejecutar("UPDATE EstructuraDocumentosD SET Tipo = ?, Datos = ? WHERE Campo = ?",
                         {"Número", "70", "cpoPeso"}));
        APLwDocumentosAdmin w;
        w.proFormDatos_Mostrar("Documento", "DocumentoConsulta");
        const ModeloCampos &g = w.PanelCamposLST();
        QCOMPARE(g.filas(), 3);
        QCOMPARE(g.celda(1, ColCampos::Campo).toString(), QString("cpoMotivo"));
        for (int f = 1; f <= 3; ++f)
            QCOMPARE(g.celda(f, ColCampos::objINDX).toInt(), f);
        QCOMPARE(g.celda(1, ColCampos::MLateral).toFloat(), 1.0f);
        QCOMPARE(g.celda(1, ColCampos::TAlto).toFloat(), 0.5f);
        QCOMPARE(g.celda(2, ColCampos::MLateral).toFloat(), 2.5f);
        QCOMPARE(g.celda(1, ColCampos::Requerido).toBool(), false);
        QCOMPARE(g.celda(2, ColCampos::Requerido).toBool(), true);
        QCOMPARE(g.celda(2, ColCampos::Activo).toBool(), false);
        QCOMPARE(g.celda(1, ColCampos::DatosPREDET).toString(), QString("dolor"));
        QCOMPARE(g.celda(3, ColCampos::Objeto).toString(), QString("NUMER"));
        QCOMPARE(g.celda(3, ColCampos::DatosPREDET).toString(), QString("70"));
        // The page holds the active rows at their row numbers.
        QCOMPARE(w.DocumentoPAG()->indices(), (QList<int>{0, 1, 3}));
        QCOMPARE(w.DocumentoPAG()->campo(3).valorTag, QString("70"));
    }

    // State 0 is neither a new structure nor a stored one: nothing can be added, and the header is
    // locked.
    void sinDerechoDeConfiguracion()
    {
        sesion(false, true, true);
        APLwDocumentosAdmin w;
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 0);
        QVERIFY(!hijo<QWidget>(&w, "BotonAgregar")->isEnabled());
        QVERIFY(encabezadoBloqueado(&w));
    }

    // The state of a window opened with every right: a new, empty structure, marked as available
    // and not as changed. "Guardar" is enabled but has no saved icon yet, and "Imprimir" is
    // disabled because nothing is stored. The page has just the index 0, so 0 in indices() does
    // not mean a field.
    void conDerechoDeConfiguracion()
    {
        APLwDocumentosAdmin w;
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 1);
        QVERIFY(hijo<QWidget>(&w, "BotonAgregar")->isEnabled());
        QVERIFY(!encabezadoBloqueado(&w));
        QCOMPARE(texto(&w, 3), QString("Disponible"));
        QCOMPARE(hijo<QLabel>(&w, "ItemImagen(3)")->property("Imagen").toString(),
                 QString("icoEstadoON"));
        QVERIFY(!hijo<QWidget>(&w, "BotonImprimir")->isEnabled());
        QVERIFY(hijo<QWidget>(&w, "BotonGuardar")->isEnabled());
        QCOMPARE(hijo<QWidget>(&w, "BotonGuardar")->property("Imagen").toString(), QString());
        QVERIFY(!w.ZUVADMvFormDatosCambios());
        QCOMPARE(w.DocumentoPAG()->indices(), QList<int>{0});
        QCOMPARE(hijo<QLabel>(&w, "FormBarraTituloTXT")->text().toUpper(), QString("DOCUMENTOS"));
        // The page's own calendar is the only one, at the sign-in date.
        const auto calendarios = w.findChildren<QCalendarWidget *>();
        QCOMPARE(calendarios.size(), 1);
        QCOMPARE(calendarios.first()->objectName(), QString("DocumentoLST_FechaFCH"));
        QCOMPARE(calendarios.first()->selectedDate(), QDate(2024, 3, 5));
    }

    // Clearing empties the controls and leaves the state at 2, that of a stored structure. Code
    // that wants a new structure cannot count on the clearing for it; proFormDatos_Nuevo() is the
    // call that llenarNueva() uses.
    void nuevoConservaElModoTrasLimpiar()
    {
        QVERIFY(estructura("DocumentoConsulta", "Consulta", true));
        APLwDocumentosAdmin w;
        w.proFormDatos_Mostrar("Documento", "DocumentoConsulta");
        w.proFormUI_Limpiar();
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        QCOMPARE(texto(&w, 1), QString());
    }

    // Choosing a row from code opens the structure just as a click does, so anything that sets the
    // selected row also loads a structure.
    void seleccionDeLaListaAbre()
    {
        QVERIFY(estructura("DocumentoConsulta", "Consulta", true));
        APLwDocumentosAdmin w;
        hijo<ui::Rejilla>(&w, "ListaDatos")->setFilaSeleccionada(1);
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        QCOMPARE(texto(&w, 2), QString("DocumentoConsulta"));
    }

    // ---- header inputs ----

    void nombreInterno_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<bool>("borrar");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("H") << "" << 0 << "H" << false << "DocumentoH";
        QTest::newRow("Hi") << "" << 0 << "Hi" << false << "DocumentoHi";
        QTest::newRow("s") << "" << 0 << "s" << false << "Documentos";
        // Blank, underscore, hyphen and apostrophe are dropped as they are typed, and letters and
        // digits stay: a, b, c, d and 1 remain after the prefix. The test also types an accented
        // letter for this row, which must be dropped too.
        QTest::newRow("caracteres ajenos") << "" << 0 << "a b_c-d'1" << false << "Documentoabcd1";
        // The backspace at position 10 removes the H and leaves the nine letters of "Documento".
        // The prefix alone is no name, so the box is emptied.
        QTest::newRow("de vuelta al prefijo") << "DocumentoH" << 10 << "" << true << "";
        // The backspace at position 9 removes the last o of the prefix and leaves "DocumentHi".
        // That no longer begins with "Documento", so the prefix is put in front of the whole text,
        // giving "DocumentoDocumentHi".
        QTest::newRow("prefijo tocado")
            << "DocumentoHi" << 9 << "" << true << "DocumentoDocumentHi";
    }

    // The starting text is set from code and the keys come after it, because the rule under test
    // acts on key presses. The cursor is placed explicitly, since its position decides which
    // letter the backspace takes.
    void nombreInterno()
    {
        QFETCH(QString, inicial);
        QFETCH(int, cursor);
        QFETCH(QString, teclas);
        QFETCH(bool, borrar);
        QFETCH(QString, esperado);
        APLwDocumentosAdmin w;
        auto *e = hijo<QLineEdit>(&w, "ItemText(2)");
        e->setText(inicial);
        e->setCursorPosition(cursor);
        QTest::keyClicks(e, teclas);
        // The row is recognised by its expected text, so a change to that text in the table has to
        // be made here as well or the accented letter is no longer typed.
        if (esperado == "Documentoabcd1") {
            // An accented letter as a keyboard types it.
            QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, "é");
            QKeyEvent soltada(QEvent::KeyRelease, Qt::Key_Eacute, Qt::NoModifier, "é");
            QApplication::sendEvent(e, &pulsada);
            QApplication::sendEvent(e, &soltada);
        }
        if (borrar)
            QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text(), esperado);
    }

    // The apostrophe is dropped while typing and the blank after it stays, so "Dr' Ana" becomes
    // "Dr Ana".
    void apostrofoDescartado()
    {
        APLwDocumentosAdmin w;
        auto *e = hijo<QLineEdit>(&w, "ItemText(1)");
        QTest::keyClicks(e, "Dr' Ana");
        QCOMPARE(e->text(), QString("Dr Ana"));
    }

    void nombreReservadoAlSalir_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::newRow("s") << "s";
        QTest::newRow("sAdjuntos") << "sAdjuntos";
        QTest::newRow("sd") << "sd";
    }

    // The box adds the prefix, so typing "s" makes "Documentos", and the message quotes that full
    // name. A refused name is not erased: the focus returns to the box with the text still in it,
    // ready to be mended. The focus check waits, because the focus comes back only after the
    // events of leaving have been handled.
    void nombreReservadoAlSalir()
    {
        QFETCH(QString, teclas);
        APLwDocumentosAdmin w;
        QVERIFY(activa(w));
        auto *nombre = hijo<QLineEdit>(&w, "ItemText(2)");
        nombre->setFocus();
        QTest::keyClicks(nombre, teclas);
        hijo<QLineEdit>(&w, "ItemText(1)")->setFocus();
        const QString mensaje = "¡Oh, oh! no puede usar ('Documento" + teclas +
                                "') para el Nombre documento. Por favor use otro nombre";
        QCOMPARE(m_clinica->plataforma()->textos(), QStringList{mensaje});
        QCOMPARE(m_clinica->plataforma()->mensajes.first().mensaje.icono,
                 ui::IconoMensaje::Critico);
        QTRY_VERIFY(nombre->hasFocus());
        QCOMPARE(nombre->text(), "Documento" + teclas);
    }

    // Typing "consulta" makes "Documentoconsulta", which differs from the stored
    // "DocumentoConsulta" only in one capital and still counts as taken. "No" turns down the offer
    // to show the existing structure, so the window stays on the new one, in state 1, with the
    // focus in the name.
    void nombreRepetidoAlSalir()
    {
        QVERIFY(estructura("DocumentoConsulta", "Consulta", true));
        APLwDocumentosAdmin w;
        QVERIFY(activa(w));
        auto *nombre = hijo<QLineEdit>(&w, "ItemText(2)");
        nombre->setFocus();
        QTest::keyClicks(nombre, "consulta");
        m_clinica->plataforma()->respuestas.enqueue(ui::Respuesta::No);
        hijo<QLineEdit>(&w, "ItemText(1)")->setFocus();
        QCOMPARE(m_clinica->plataforma()->textos(),
                 QStringList{"¡Upps lo siento!, no te puedo dejar seguir; al parecer ya existe "
                             "¿quieres que te la muestre?"});
        QTRY_VERIFY(nombre->hasFocus());
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 1);
    }

    // A header box refused on leaving it for "Guardar" is said once: the
    // click does not go on to check the structure (or ask to create it).
    void guardarConEncabezadoRechazado_data()
    {
        // `caja` is the header box to fill, 1 the title and 2 the internal name. `mensaje` is only
        // the beginning of the text expected, which is enough to tell the two refusals apart.
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("mensaje");
        const QString yaExiste = "¡Upps lo siento!, no te puedo dejar seguir";
        QTest::newRow("nombre reservado") << 2 << "s"
                                          << "¡Oh, oh! no puede usar";
        QTest::newRow("nombre repetido") << 2 << "consulta" << yaExiste;
        QTest::newRow("título repetido") << 1 << "Consulta" << yaExiste;
    }

    void guardarConEncabezadoRechazado()
    {
        QFETCH(int, caja);
        QFETCH(QString, teclas);
        QFETCH(QString, mensaje);
        QVERIFY(estructura("DocumentoConsulta", "Consulta", true));
        APLwDocumentosAdmin w;
        llenarNueva(w);
        // llenarNueva() types the title "Consulta", the same as the stored structure's. Without
        // another title here, the rows about the internal name would have two boxes to refuse and
        // not one.
        hijo<QLineEdit>(&w, "ItemText(1)")->setText("Nueva");
        QVERIFY(activa(w));
        auto *e = hijo<QLineEdit>(&w, QString("ItemText(%1)").arg(caja));
        clic(e);
        QTRY_VERIFY(e->hasFocus());
        e->selectAll();
        // With the whole text selected, the first key replaces it. The internal name is typed in
        // full, prefix included, while the title is typed as it stands in the row.
        QTest::keyClicks(e, caja == 2 ? "Documento" + teclas : teclas);
        m_clinica->plataforma()->respuestas.enqueue(ui::Respuesta::No);
        clic(hijo<QWidget>(&w, "BotonGuardar"));
        // A second message would come from the click itself, after the box was judged. The wait
        // lets it arrive, so that the count of one means that the click stopped there.
        QTest::qWait(50);
        const QStringList textos = m_clinica->plataforma()->textos();
        QCOMPARE(textos.size(), 1);
        QVERIFY2(textos.first().startsWith(mensaje), qPrintable(textos.first()));
        QTRY_VERIFY(e->hasFocus());
        QCOMPARE(hijo<QWidget>(&w, "BotonGuardar")->property("text").toString(),
                 QString("Guardar"));
        QCOMPARE(cuenta("EstructuraDocumentos"), 1);
    }

    // Blanks alone are trimmed to nothing on leaving the title, without a message, so the user can
    // move on. The save is where it stops: it returns false, paints the border of box 1 and leaves
    // that of box 2 alone, again without a message. The count at the end shows that nothing
    // reached the store.
    void tituloEnBlancoPasaPeroNoSeGuarda()
    {
        APLwDocumentosAdmin w;
        QVERIFY(activa(w));
        auto *titulo = hijo<QLineEdit>(&w, "ItemText(1)");
        titulo->setFocus();
        QTest::keyClicks(titulo, "   ");
        QTest::keyClicks(hijo<QLineEdit>(&w, "ItemText(2)"), "Prueba");
        hijo<QLineEdit>(&w, "ItemText(2)")->setFocus();
        QCOMPARE(titulo->text(), QString());
        QVERIFY(m_clinica->plataforma()->mensajes.isEmpty());
        QVERIFY(!w.proFormDatos_Guardar());
        QCOMPARE(hijo<QFrame>(&w, "ItemBorde(1)")->property("BorderColor").toLongLong(), 5987062);
        QVERIFY(hijo<QFrame>(&w, "ItemBorde(2)")->property("BorderColor").toLongLong() != 5987062);
        QCOMPARE(hijo<QWidget>(&w, "BotonGuardar")->property("text").toString(),
                 QString("Guardar"));
        QVERIFY(m_clinica->plataforma()->mensajes.isEmpty());
        QVERIFY(ejecutar("SELECT 1")); // the store is still reachable
        QCOMPARE(cuenta("EstructuraDocumentos"), 0);
    }

    // ---- saving ----

    void iconoDeEstado()
    {
        QVERIFY(estructura("DocumentoConsulta", "Consulta", false));
        APLwDocumentosAdmin w;
        w.show();
        w.proFormDatos_Mostrar("Documento", "DocumentoConsulta");
        QVERIFY(!w.ZUVADMvFormDatosCambios());
        auto *icono = hijo<QLabel>(&w, "ItemImagen(3)");
        QTest::mouseClick(icono, Qt::LeftButton);
        QCOMPARE(texto(&w, 3), QString("Disponible"));
        QCOMPARE(icono->property("Imagen").toString(), QString("icoEstadoON"));
        QVERIFY(w.ZUVADMvFormDatosCambios());
        QTest::mouseClick(icono, Qt::LeftButton);
        QCOMPARE(texto(&w, 3), QString("No disponible"));
        QCOMPARE(icono->property("Imagen").toString(), QString("icoEstadoOFF"));
        QVERIFY(w.ZUVADMvFormDatosCambios());
    }

    // The trigger lets the structure's own row in and refuses the first of its fields, so the save
    // breaks halfway. Both tables must be empty afterwards, which shows that the first row was
    // undone with the rest. The window stays in state 1 and offers to write what was typed to a
    // file.
    void primerGuardadoFallidoOfreceExportar()
    {
        // Every field row refuses to be written: the first save fails in the store.
        const bool pg = ClinicaPrueba::enPostgresql();
        // PostgreSQL needs a function for the trigger to call, while SQLite takes the RAISE in the
        // trigger's body. Creating and dropping therefore differ, and both must cover the same
        // objects.
        if (pg) {
            QVERIFY(ejecutar("CREATE FUNCTION falla() RETURNS trigger AS $$ BEGIN RAISE "
                             "EXCEPTION 'falla'; END $$ LANGUAGE plpgsql"));
            QVERIFY(ejecutar("CREATE TRIGGER falla BEFORE INSERT ON EstructuraDocumentosD FOR "
                             "EACH ROW EXECUTE FUNCTION falla()"));
        } else {
            QVERIFY(ejecutar("CREATE TRIGGER falla BEFORE INSERT ON EstructuraDocumentosD BEGIN "
                             "SELECT RAISE(ABORT, 'falla'); END"));
        }
        QTemporaryDir dir;
        const QString archivo = dir.filePath("rescate.mvvdcc");
        APLwDocumentosAdmin w;
        llenarNueva(w);
        auto *p = m_clinica->plataforma();
        // The first "Sí" agrees to create the structure and the second accepts the export offered
        // after the failure. The file name answers the dialog that follows.
        p->respuestas << ui::Respuesta::Si << ui::Respuesta::Si;
        p->archivos.enqueue(archivo);
        const bool guardado = w.proFormDatos_Guardar();
        // The trigger goes before the first check on the result. A failed check returns at once,
        // and a trigger left behind would break the saves of the tests after this one.
        if (pg) {
            QVERIFY(ejecutar("DROP TRIGGER falla ON EstructuraDocumentosD"));
            QVERIFY(ejecutar("DROP FUNCTION falla()"));
        } else {
            QVERIFY(ejecutar("DROP TRIGGER falla"));
        }
        QVERIFY(!guardado);
        QCOMPARE(cuenta("EstructuraDocumentos"), 0);
        QCOMPARE(cuenta("EstructuraDocumentosD"), 0);
        QVERIFY(p->textos().contains(
            "Ya sabes que ocurrió un error. Para que no pierda la información, ¿desea exportar el "
            "documento a un archivo? luego podrá importarlo"));
        QCOMPARE(p->textos().last(), QString("Documento exportado en completo exito"));
        // The typed structure is in the file, ready to be imported.
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray contenido = f.readAll();
        QVERIFY(contenido.startsWith("DocumentoPrueba\r\nConsulta\r\n"));
        // One text line for each of the three fields and four others, among them the internal name
        // and the title that open the file.
        QCOMPARE(contenido.count("\r\n"), 4 + 3);
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 1);
    }

    // The whole first save, started from the keyboard. No answer is queued, so the question about
    // creating takes its default and the save goes on; the two notices that follow make three
    // messages. Afterwards the structure has its rows in both tables and a data table of its own,
    // the list shows it, and the window is in state 2 with the internal name locked.
    void primerGuardadoDesdeLaVentana()
    {
        APLwDocumentosAdmin w;
        w.show();
        llenarNueva(w);
        // Set to 0 beforehand, so the 11 read after the save can only have been put there by the
        // save.
        data::sesion().pedirRefresco(0);
        QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
        const QStringList textos = m_clinica->plataforma()->textos();
        QCOMPARE(textos.size(), 3);
        QVERIFY(textos.at(0).startsWith("¡DETÉNGASE!\r\n\r\nAl crear éste documento"));
        QVERIFY(textos.at(0).endsWith("\r\n\r\n¿Desea crear el documento?"));
        QVERIFY(textos.at(1).endsWith("relación entre la tabla 'DOCUMENTOS' y 'DOCUMENTOPRUEBA'"));
        QCOMPARE(textos.at(2), QString("¡EN SERIO HÁGALO!\r\n\r\nÉste es el último recordatorio"));
        QCOMPARE(cuenta("EstructuraDocumentos"), 1);
        QCOMPARE(cuenta("EstructuraDocumentosD"), 3);
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        QCOMPARE(hijo<QWidget>(&w, "BotonGuardar")->property("text").toString(),
                 QString("Guardado"));
        QCOMPARE(hijo<QWidget>(&w, "BotonGuardar")->property("Imagen").toString(),
                 QString("icoSaved"));
        QCOMPARE(data::sesion().refrescoPendiente(), 11);
        QCOMPARE(w.PanelCamposLST().filas(), 3);
        QVERIFY(!hijo<QWidget>(&w, "ItemText(2)")->isEnabled());
        QCOMPARE(titulosLista(w), QStringList{"Consulta"});
        data::Conexion c(m_clinica->cadenaDatos());
        QVERIFY(data::Esquema::tablaExiste(c, "DocumentoPrueba"));
    }

    // "No" to the question leaves everything as before: no row is written, the window stays in
    // state 1, and the button still says "Guardar".
    void primerGuardadoDeclinadoNoEscribe()
    {
        APLwDocumentosAdmin w;
        llenarNueva(w);
        m_clinica->plataforma()->respuestas.enqueue(ui::Respuesta::No);
        QVERIFY(!w.proFormDatos_Guardar());
        QCOMPARE(cuenta("EstructuraDocumentos"), 0);
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 1);
        QCOMPARE(hijo<QWidget>(&w, "BotonGuardar")->property("text").toString(),
                 QString("Guardar"));
    }

    void guardadoRechazado_data()
    {
        // `fila` counts from 0 over the three fields of llenarNueva(), so 1 is "Peso" and 2 is
        // "Fuma"; the test adds 1 to reach the model's row. Names are compared without case, so
        // "REGISTROUSUARIO", "Xmin" and "MOTIVO" are refused just like their usual spellings. The
        // messages give the field's title first and the refused name in brackets.
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("pegado") << 1 << "x;DROP"
                                << "¡Upps lo siento!, no se puede guardar el documento: el campo "
                                   "'Peso' (x;DROP) tiene un nombre no válido: de 1 a 20 "
                                   "caracteres, solo letras sin tilde y números, empezando por "
                                   "una letra";
        QTest::newRow("fecha de la página")
            << 1 << "Fecha"
            << "¡Upps lo siento!, no se puede guardar el documento: el campo 'Peso' (Fecha) tiene "
               "por nombre Fecha, el de la fecha de la página: un cálculo que lo nombre leería "
               "esa fecha y no este campo; use otro nombre";
        QTest::newRow("columna de los documentos")
            << 1 << "REGISTROUSUARIO"
            << "¡Upps lo siento!, no se puede guardar el documento: el campo 'Peso' "
               "(REGISTROUSUARIO) tiene por nombre REGISTROUSUARIO, una columna que cada documento "
               "ya tiene; use otro nombre";
        QTest::newRow("columna del sistema")
            << 1 << "Xmin"
            << "¡Upps lo siento!, no se puede guardar el documento: el campo 'Peso' (Xmin) tiene "
               "un nombre que las tablas de datos reservan; use otro nombre";
        QTest::newRow("repetido") << 2 << "MOTIVO"
                                  << "¡Upps lo siento!, no se puede guardar el documento: el campo "
                                     "'Fuma' (MOTIVO) tiene el mismo nombre que otro campo del "
                                     "documento";
    }

    // The name is written straight into the model, past the input that would filter it, so the
    // save's own check has to catch it. The refusal comes before the question about creating: the
    // message is the only one, and both tables stay empty.
    void guardadoRechazado()
    {
        QFETCH(int, fila);
        QFETCH(QString, nombre);
        QFETCH(QString, mensaje);
        APLwDocumentosAdmin w;
        llenarNueva(w);
        QVERIFY(w.PanelCamposLST().fijarCelda(fila + 1, ColCampos::Campo, nombre));
        QVERIFY(!w.proFormDatos_Guardar());
        QCOMPARE(m_clinica->plataforma()->textos(), QStringList{mensaje});
        QCOMPARE(cuenta("EstructuraDocumentos"), 0);
        QCOMPARE(cuenta("EstructuraDocumentosD"), 0);
    }

    void guardadoSinDerecho_data()
    {
        QTest::addColumn<bool>("guardada");
        QTest::newRow("nueva") << false;
        QTest::newRow("guardada") << true;
    }

    // The rights are taken away after the structure is on the window, so a disabled button cannot
    // be what stops the save. A new structure needs the configuration right and a stored one the
    // creation right; each row withdraws just the one that matters and leaves the other two
    // granted.
    void guardadoSinDerecho()
    {
        QFETCH(bool, guardada);
        APLwDocumentosAdmin w;
        if (guardada) {
            QVERIFY(estructura("DocumentoConsulta", "Consulta", true));
            w.proFormDatos_Mostrar("Documento", "DocumentoConsulta");
            sesion(true, false, true);
        } else {
            llenarNueva(w);
            sesion(false, true, true);
        }
        QVERIFY(!w.proFormDatos_Guardar());
        QCOMPARE(m_clinica->plataforma()->textos(),
                 QStringList{"¡Upps lo siento!, no tienes permiso para realizar esta operación"});
        QCOMPARE(cuenta("EstructuraDocumentosD"), 0);
    }

    // A save rewrites the field rows from the model, and the model lacks the row that could not be
    // read. Going on would delete "cpoRoto" from the store, so the save is refused and both rows
    // are still there. The messages are cleared in between, to keep those of the load out of the
    // comparison.
    void estructuraIncompletaNoSeGuarda()
    {
        QVERIFY(estructura("DocumentoConsulta", "Consulta", true));
        QVERIFY(campo("DocumentoConsulta", 1, "cpoA", "TXTCT"));
        QVERIFY(campo("DocumentoConsulta", 2, "cpoRoto", "TXTCT", QVariant()));
        APLwDocumentosAdmin w;
        w.proFormDatos_Mostrar("Documento", "DocumentoConsulta");
        QVERIFY(w.estructuraIncompleta());
        m_clinica->plataforma()->mensajes.clear();
        QVERIFY(!w.proFormDatos_Guardar());
        QCOMPARE(m_clinica->plataforma()->textos(),
                 QStringList{"¡Upps lo siento!, no se puede guardar el documento: el documento "
                             "'Consulta' (DocumentoConsulta) tiene campos guardados que no se "
                             "pudieron leer, y guardarlo ahora los borraría"});
        QCOMPARE(cuenta("EstructuraDocumentosD"), 2);
    }

    // ---- closing ----

    void cierre_data()
    {
        // `respuestas` are queued in order, the first for the unsaved changes and the second for
        // creating the structure. `guardadas` is the number of structures stored afterwards, and
        // `ultimo` the text of the last message shown.
        QTest::addColumn<QList<ui::Respuesta>>("respuestas");
        QTest::addColumn<bool>("cerrada");
        QTest::addColumn<int>("guardadas");
        QTest::addColumn<QString>("ultimo");
        QTest::newRow("cancelar") << QList<ui::Respuesta>{ui::Respuesta::Cancelar} << false << 0
                                  << "¡Oh oh! usted realizó algunos cambios ¿desea guardarlos?";
        QTest::newRow("no") << QList<ui::Respuesta>{ui::Respuesta::No} << true << 0
                            << "¡Oh oh! usted realizó algunos cambios ¿desea guardarlos?";
        // The user's own "No" to creating it is the last word: nothing says
        // that "something happened".
        QTest::newRow("sí, declinado")
            << QList<ui::Respuesta>{ui::Respuesta::Si, ui::Respuesta::No} << false << 0
            << QStringList(
                   {"¡DETÉNGASE!", "",
                    "Al crear éste documento la estructura aquí definida NO PODRÁ SER "
                    "MODIFICADA luego de guardada, cómo:",
                    " - Nombre interno del documento", " - Nombre de los campos", " - Tamaños", "",
                    "Tampoco podrá agregar o quitar campos existentes, aunque los puede "
                    "ocultar (NO DISPONIBLE. La información que no se describió corresponde "
                    "al formato de presentación y sí podrá ser cambiada cuando lo necesite.",
                    "", "¿Desea crear el documento?"})
                   .join("\r\n");
        // Agreeing twice stores the structure and closes the window. The last text is then the
        // second of the notices that follow a first save, not a question.
        QTest::newRow("sí") << QList<ui::Respuesta>{ui::Respuesta::Si, ui::Respuesta::Si} << true
                            << 1 << "¡EN SERIO HÁGALO!\r\n\r\nÉste es el último recordatorio";
    }

    // The window starts with a new structure that was never stored, so the count is 0 unless this
    // closing saves it. When the window stays open, the title and the mark for unsaved changes
    // must have survived the attempt.
    void cierre()
    {
        QFETCH(QList<ui::Respuesta>, respuestas);
        QFETCH(bool, cerrada);
        QFETCH(int, guardadas);
        QFETCH(QString, ultimo);
        APLwDocumentosAdmin w;
        w.show();
        llenarNueva(w);
        QVERIFY(w.ZUVADMvFormDatosCambios());
        for (ui::Respuesta r : respuestas)
            m_clinica->plataforma()->respuestas.enqueue(r);
        hijo<QPushButton>(&w, "FormCerrar")->click();
        QCOMPARE(w.isVisible(), !cerrada);
        QCOMPARE(cuenta("EstructuraDocumentos"), guardadas);
        QCOMPARE(m_clinica->plataforma()->textos().last(), ultimo);
        if (!cerrada) {
            QVERIFY(w.ZUVADMvFormDatosCambios());
            QCOMPARE(texto(&w, 1), QString("Consulta"));
        }
    }

    // "Importar documento" answered "No" to the unsaved-changes question: the
    // changes are dropped only by an import that takes their place (a new
    // structure, unsaved, that leaving asks about as any). A cancelled dialog
    // or a refused file leaves them marked, and leaving asks.
    void importacionQueNoOcurre_data()
    {
        QTest::addColumn<QString>("archivo"); // "" for a cancelled dialog
        QTest::addColumn<bool>("importa");
        QTest::newRow("diálogo cancelado") << QString() << false;
        // The kind XXXXX is not one the import knows, so the file is refused at its first field.
        QTest::newRow("archivo rechazado") << "DocumentoMalo\r\nMalo\r\ncpoA¶A¶XXXXX\r\n" << false;
        QTest::newRow("archivo tomado")
            << "DocumentoBueno\r\nBueno\r\ncpoA¶A¶TXTCT¶1¶1¶5¶0,5¶¶50¶¶¶False¶True\r\n[SQL]\r\n"
            << true;
    }
    void importacionQueNoOcurre()
    {
        QFETCH(QString, archivo);
        QFETCH(bool, importa);
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath("importada.mvvdcc");
        if (!archivo.isEmpty()) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The ¶ between the values has to reach the file as the single byte B6, the form in
            // which an export writes it. Writing the text as UTF-8 would put two bytes there.
            f.write(data::Texto::a1252(archivo));
        }
        PlataformaPrueba &p = *m_clinica->plataforma();
        APLwDocumentosAdmin w;
        QVERIFY(activa(w));
        llenarNueva(w);
        QVERIFY(w.ZUVADMvFormDatosCambios());
        p.mensajes.clear();
        p.respuestas.enqueue(ui::Respuesta::No);
        // With no name queued, the file dialog ends as if it had been cancelled.
        if (!archivo.isEmpty())
            p.archivos.enqueue(ruta);
        clic(hijo<QWidget>(&w, "BotonOpciones"));
        clic(hijo<QWidget>(&w, "BotonOpcionesMenuBTN(1)"));
        QCOMPARE(p.textos().value(0), QString::fromUtf8(core::kCambiosSinGuardar));
        QCOMPARE(texto(&w, 1), importa ? QString("Bueno") : QString("Consulta"));
        QCOMPARE(w.PanelCamposLST().filas(), importa ? 1 : 3);
        // The changes are marked in all three rows for different reasons: the first two still hold
        // the structure that was typed, and the third holds the imported one, which is not stored
        // yet either.
        QVERIFY(w.ZUVADMvFormDatosCambios());
        QCOMPARE(hijo<QPushButton>(&w, "BotonGuardar")->text(), QString("Guardar"));
        // Leaving asks about what is on the page, and "Cancelar" keeps it.
        p.mensajes.clear();
        p.respuestas.enqueue(ui::Respuesta::Cancelar);
        hijo<QPushButton>(&w, "FormCerrar")->click();
        QVERIFY(w.isVisible());
        QCOMPARE(p.textos(), QStringList{QString::fromUtf8(core::kCambiosSinGuardar)});
    }

    // "Sí" to the unsaved-changes question, on each road that asks it, with a
    // save that stops: one box says why (the save's own refusal, or its
    // question declined); the failure text only when the save said nothing.
    void preguntaConGuardadoDetenido_data()
    {
        QTest::addColumn<QString>("camino");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("segundo");
        const QString reservado = "¡Upps lo siento!, no se puede guardar el documento";
        const QString detengase = "¡DETÉNGASE!";
        const QString fallo = "¡No puede ser! algo sucedió y no se pudo guardar";
        // Three ways of leaving, by closing, by "Agregar" and by choosing another structure, each
        // with three reasons for the save to stop: nine rows. `segundo` is the beginning of the
        // second and last box expected.
        for (const char *camino : {"cerrar", "nuevo", "otra"}) {
            QTest::addRow("%s, nombre interno reservado", camino)
                << QString(camino) << "reservado" << reservado;
            QTest::addRow("%s, creación declinada", camino)
                << QString(camino) << "declinado" << detengase;
            QTest::addRow("%s, título en blanco", camino) << QString(camino) << "blanco" << fallo;
        }
    }

    void preguntaConGuardadoDetenido()
    {
        QFETCH(QString, camino);
        QFETCH(QString, caso);
        QFETCH(QString, segundo);
        QVERIFY(estructura("DocumentoAnterior", "Anterior", true));
        APLwDocumentosAdmin w;
        QVERIFY(activa(w));
        llenarNueva(w);
        // Set from code, so the box is not left and its own check does not run: the refusal has to
        // come from the save. A blank title makes the save return false without a message, and
        // that is the case where the general failure text appears.
        if (caso == "reservado")
            hijo<QLineEdit>(&w, "ItemText(2)")->setText("Documentos");
        if (caso == "blanco")
            hijo<QLineEdit>(&w, "ItemText(1)")->clear();
        QVERIFY(w.ZUVADMvFormDatosCambios());
        auto &p = *m_clinica->plataforma();
        p.respuestas.enqueue(ui::Respuesta::Si);
        p.respuestas.enqueue(ui::Respuesta::No); // to "¿Desea crear el documento?"
        if (camino == "cerrar")
            clic(hijo<QWidget>(&w, "FormCerrar"));
        else if (camino == "nuevo")
            QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier);
        else
            elegir(w, "Anterior");
        QTest::qWait(30);
        const QStringList textos = p.textos();
        // Exactly two boxes, the question and one reason. In the end the window still shows the
        // new structure with its changes, and the store holds only "Anterior".
        QCOMPARE(textos.size(), 2);
        QCOMPARE(textos.first(), QString(core::kCambiosSinGuardar));
        QVERIFY2(textos.last().startsWith(segundo), qPrintable(textos.last()));
        QVERIFY(w.isVisible());
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 1);
        QVERIFY(w.ZUVADMvFormDatosCambios());
        QCOMPARE(texto(&w, 2),
                 caso == "reservado" ? QString("Documentos") : QString("DocumentoPrueba"));
        QCOMPARE(cuenta("EstructuraDocumentos"), 1);
    }

    // A click on another structure whose move the header's own check stops
    // (the duplicate offer answered "No") leaves the list as it was: no row
    // shows chosen, and the next click on that row asks to move again.
    void listaTrasUnaOfertaDeclinada()
    {
        QVERIFY(estructura("DocumentoAnterior", "Anterior", true));
        APLwDocumentosAdmin w;
        llenarNueva(w);
        QVERIFY(activa(w));
        auto *nombre = hijo<QLineEdit>(&w, "ItemText(2)");
        clic(nombre);
        QTRY_VERIFY(nombre->hasFocus());
        nombre->selectAll();
        QTest::keyClicks(nombre, "DocumentoAnterior");
        auto &p = *m_clinica->plataforma();
        p.respuestas.enqueue(ui::Respuesta::No);
        // The offer's box takes the focus as a window system's does, and
        // has closed when the check goes on: where the focus is then says
        // nothing of where the click was going.
        QWidget caja;
        auto *botonNo = new QPushButton("No", &caja);
        // Runs while the offer is being answered: another window takes the activation and the
        // focus and is hidden again, leaving the focus somewhere that belongs to neither the name
        // nor the list.
        p.alMensaje = [&caja, botonNo] {
            caja.show();
            QApplication::setActiveWindow(&caja);
            botonNo->setFocus();
            caja.hide();
        };
        // The function refers to `caja` and `botonNo`, which end with this test, so it must be
        // taken off the platform on every way out, a failed check included.
        const auto sinCaja = qScopeGuard([&p] { p.alMensaje = nullptr; });
        elegir(w, "Anterior");
        p.alMensaje = nullptr;
        QTest::qWait(50);
        QCOMPARE(p.textos(), QStringList{core::kYaExiste});
        auto *lista = hijo<ui::Rejilla>(&w, "ListaDatos");
        QCOMPARE(lista->filaSeleccionada(), 0);
        QVERIFY(lista->selectedItems().isEmpty());
        // The box above took the activation, and the focus cannot come back to the name until the
        // window is active again.
        QApplication::setActiveWindow(&w);
        QTRY_VERIFY(nombre->hasFocus());
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 1);
        // Mended, the same row asks to leave the changes.
        nombre->selectAll();
        QTest::keyClicks(nombre, "DocumentoNueva");
        p.respuestas.enqueue(ui::Respuesta::Cancelar);
        elegir(w, "Anterior");
        QTRY_COMPARE(p.textos().size(), 2);
        QCOMPARE(p.textos().last(), QString(core::kCambiosSinGuardar));
        QCOMPARE(texto(&w, 2), QString("DocumentoNueva"));
        // Cancelled, the list shows no row chosen (the page holds a new
        // structure), and a click on the row asks again.
        QTRY_COMPARE(lista->filaSeleccionada(), 0);
        p.respuestas.enqueue(ui::Respuesta::Cancelar);
        elegir(w, "Anterior");
        QTRY_COMPARE(p.textos().size(), 3);
        QCOMPARE(p.textos().last(), QString(core::kCambiosSinGuardar));
        QCOMPARE(texto(&w, 2), QString("DocumentoNueva"));
    }

    // "Sí" stores the new structure and relists: the row clicked is still
    // the one shown after, though the new one now stands before it.
    void otraEstructuraTrasGuardarLaNueva()
    {
        QVERIFY(estructura("DocumentoAnterior", "Anterior", true));
        APLwDocumentosAdmin w;
        llenarNueva(w);
        // "Aaa" sorts before "Anterior", so saving it moves the clicked structure from row 1 to
        // row 2. A window that remembered the row number instead of the structure would open the
        // one just saved.
        hijo<QLineEdit>(&w, "ItemText(1)")->setText("Aaa");
        QVERIFY(activa(w));
        auto &p = *m_clinica->plataforma();
        p.respuestas.enqueue(ui::Respuesta::Si);
        p.respuestas.enqueue(ui::Respuesta::Si); // "¿Desea crear el documento?"
        elegir(w, "Anterior");
        QTRY_COMPARE(cuenta("EstructuraDocumentos"), 2);
        QCOMPARE(titulosLista(w), (QStringList{"Aaa", "Anterior"}));
        QCOMPARE(texto(&w, 1), QString("Anterior"));
        QCOMPARE(texto(&w, 2), QString("DocumentoAnterior"));
        QTRY_COMPARE(hijo<ui::Rejilla>(&w, "ListaDatos")->filaSeleccionada(), 2);
    }

    // A dialog closes on Esc by default, and this window must not; Ctrl+Q is the key that closes
    // it. Nothing has been changed, so no question comes in between.
    void escNoCierra()
    {
        APLwDocumentosAdmin w;
        w.show();
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!w.isVisible());
    }

    // The 600-twip title bar drags the window, by its caption too.
    void arrastrePorLaBarraDeTitulo()
    {
        APLwDocumentosAdmin w;
        QVERIFY(activa(w));
        auto *barra = hijo<QWidget>(&w, "FormBarraTitulo");
        QCOMPARE(ui::Twips::dePixeles(barra->height()), 600);
        QCOMPARE(barra->width(), w.width());
        auto *texto = hijo<QWidget>(&w, "FormBarraTituloTXT");
        const QPoint antes = w.pos();
        const QPoint desde = texto->mapTo(barra, QPoint(5, 5));
        QTest::mousePress(texto, Qt::LeftButton, {}, QPoint(5, 5));
        // The press is on the caption and the move goes to the bar behind it, so the drag has to
        // work when it begins on the text. Coordinates are relative to the bar: 40 right and 30
        // down from the point pressed.
        QTest::mouseMove(barra, desde + QPoint(40, 30));
        // Released at the starting point as the bar sees it. The window has followed the pointer
        // by (40, 30), so the same place on the screen is again `desde` within the bar, and the
        // release adds no movement.
        QTest::mouseRelease(barra, Qt::LeftButton, {}, desde);
        QCOMPARE(w.pos(), antes + QPoint(40, 30));
    }

    // ---- menus, panels and layout ----

    void menus()
    {
        APLwDocumentosAdmin w;
        w.show();
        auto *opciones = hijo<ui::BotonPlano>(&w, "BotonOpciones");
        auto *paneles = hijo<ui::BotonPlano>(&w, "BotonPaneles");
        auto *menuOpciones = hijo<QWidget>(&w, "BotonOpcionesMenu");
        auto *menuPaneles = hijo<QWidget>(&w, "BotonPanelesMenu");
        opciones->click();
        QVERIFY(menuOpciones->isVisible());
        QCOMPARE(w.ZUVADMvMenuVisible(), QString("MenuOpciones"));
        QCOMPARE(ui::vbColor(opciones->colorFondo()), ui::ColorVB(15790320));
        // Under its button; at the window's right edge it moves left by what
        // would not show (the menu is wider than the button).
        QCOMPARE(menuOpciones->y(), opciones->y() + opciones->height());
        QCOMPARE(menuOpciones->x() + menuOpciones->width(), w.width());
        opciones->click();
        QVERIFY(!menuOpciones->isVisible());
        QCOMPARE(w.ZUVADMvMenuVisible(), QString());
        QCOMPARE(ui::vbColor(opciones->colorFondo()), ui::ColorVB(16579836));
        QCOMPARE(ui::vbColor(opciones->colorFondoEncima()), ui::ColorVB(16382457));
        opciones->click();
        paneles->click();
        QVERIFY(!menuOpciones->isVisible());
        QVERIFY(menuPaneles->isVisible());
        QCOMPARE(w.ZUVADMvMenuVisible(), QString("MenuPaneles"));
        QCOMPARE(ui::vbColor(opciones->colorFondo()), ui::ColorVB(16579836));
    }

    // Every pop-up lies whole inside the window, down to a small screen
    // (the window takes the screen's width, never less than the least width).
    void menusDentroDeLaVentana_data()
    {
        QTest::addColumn<QSize>("pantalla");
        QTest::newRow("1600 x 900") << QSize(1600, 900);
        QTest::newRow("1366 x 768") << QSize(1366, 768);
        QTest::newRow("800 x 600") << QSize(800, 600);
    }
    void menusDentroDeLaVentana()
    {
        // The screen is replaced before the window is built, since the window takes its size from
        // it, and given back once the inner block has destroyed the window. On the 800 pixel row
        // the width expected is the larger of the screen's and kAnchoMinimoVentana.
        QFETCH(QSize, pantalla);
        PlataformaPrueba &p = *m_clinica->plataforma();
        const QRect antes = p.pantalla;
        p.pantalla = QRect(QPoint(0, 0), pantalla);
        {
            APLwDocumentosAdmin w;
            w.show();
            QCOMPARE(w.width(), qMax(pantalla.width(), ui::kAnchoMinimoVentana));
            // Opens a menu and tells whether it lies inside the window. The warning gives the two
            // rectangles, because the result alone would not say on which side the menu sticks
            // out.
            const auto dentro = [&w](const char *boton, const char *menu) {
                hijo<QPushButton>(&w, boton)->click();
                auto *m = hijo<QWidget>(&w, menu);
                const bool ok = m->isVisible() && w.rect().contains(m->geometry());
                if (!ok)
                    qWarning() << menu << m->geometry() << "en" << w.rect();
                return ok;
            };
            QVERIFY(dentro("BotonOpciones", "BotonOpcionesMenu"));
            auto *importar = hijo<QPushButton>(&w, "BotonOpcionesMenuBTN(1)");
            QCOMPARE(importar->text(), QString("Importar documento"));
            QVERIFY(w.rect().contains(QRect(importar->mapTo(&w, QPoint(0, 0)), importar->size())));
            QVERIFY(dentro("BotonPaneles", "BotonPanelesMenu"));
        }
        p.pantalla = antes;
    }

    void clicEnElFondoCierraLosMenus_data()
    {
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Opciones") << "BotonOpciones"
                                  << "BotonOpcionesMenu";
        QTest::newRow("Paneles") << "BotonPaneles"
                                 << "BotonPanelesMenu";
    }
    void clicEnElFondoCierraLosMenus()
    {
        QFETCH(QString, boton);
        QFETCH(QString, menu);
        APLwDocumentosAdmin w;
        w.show();
        hijo<QPushButton>(&w, boton)->click();
        QVERIFY(hijo<QWidget>(&w, menu)->isVisible());
        // A point of the window itself, under no control.
        QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier,
                          QPoint(w.width() / 2, w.height() - 2));
        QVERIFY(!hijo<QWidget>(&w, menu)->isVisible());
        QCOMPARE(w.ZUVADMvMenuVisible(), QString());
    }

    // Choosing in the list and typing a search run under the hourglass.
    void esperaAlElegirYAlBuscar()
    {
        QVERIFY(estructura("DocumentoConsulta", "Consulta", true));
        QVERIFY(estructura("DocumentoControl", "Control", true));
        APLwDocumentosAdmin w;
        const auto enEspera = [] {
            const QCursor *c = QApplication::overrideCursor();
            return c && c->shape() == Qt::WaitCursor;
        };
        // Unsaved changes: choosing asks first, and the question sees the pointer.
        hijo<QLineEdit>(&w, "ItemText(1)")->setText("Nueva");
        QVERIFY(w.ZUVADMvFormDatosCambios());
        PlataformaPrueba &p = *m_clinica->plataforma();
        QList<bool> vistos;
        // The hook runs while the question is on screen and notes the pointer at that moment.
        // Looking after the call would be too late, as the pointer has been given back by then.
        p.alMensaje = [&vistos, &enEspera] { vistos << enEspera(); };
        p.respuestas.enqueue(ui::Respuesta::No);
        hijo<ui::Rejilla>(&w, "ListaDatos")->setFilaSeleccionada(1);
        p.alMensaje = nullptr;
        QCOMPARE(vistos, QList<bool>{true});
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        QVERIFY(!enEspera());

        vistos.clear();
        auto *lista = hijo<ui::Rejilla>(&w, "ListaDatos");
        // Filling the grid changes its cells, and each change notes whether the hourglass is on.
        // The connection is cut right after the search, so later changes to the list do not reach
        // `vistos`.
        const QMetaObject::Connection c =
            connect(lista->model(), &QAbstractItemModel::dataChanged, this,
                    [&vistos, &enEspera] { vistos << enEspera(); });
        hijo<QLineEdit>(&w, "ListaDatosBuscarTXT")->setText("Cons");
        disconnect(c);
        // Without this the next check would pass on an empty list, that is, if the search had
        // changed no cell at all.
        QVERIFY(!vistos.isEmpty());
        QVERIFY(!vistos.contains(false));
        QCOMPARE(titulosLista(w), QStringList{"Consulta"});
        QVERIFY(!enEspera());
    }

    // Before any structure is shown there is nothing to print, save or lay
    // out; a stored one enables what the rights allow, and a name that finds
    // nothing prints nothing.
    void sinEstructuraNadaQueImprimir()
    {
        QVERIFY(estructura("DocumentoConsulta", "Consulta", true));
        // The configuration right is withheld because with it the window opens on a new structure,
        // where "Guardar" is enabled. Without it the window opens in state 0 and the three buttons
        // must be off.
        sesion(false, true, true);
        APLwDocumentosAdmin w;
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 0);
        for (const char *b : {"BotonImprimir", "BotonGuardar", "BotonPaneles"})
            QVERIFY2(!hijo<QWidget>(&w, b)->isEnabled(), b);
        w.proFormDatos_Mostrar("Documento", "DocumentoConsulta");
        for (const char *b : {"BotonImprimir", "BotonGuardar", "BotonPaneles"})
            QVERIFY2(hijo<QWidget>(&w, b)->isEnabled(), b);
        w.proFormDatos_Mostrar("Documento", "DocumentoQueNoEsta");
        QVERIFY(!hijo<QWidget>(&w, "BotonImprimir")->isEnabled());
    }

    // Either side panel takes 3900 twips from the page's area. Opening the templates panel closes
    // the field panel, so the width is taken once and not twice. Choosing the same entry again
    // closes the panel and gives the page its full width back.
    void panelCamposEstrechaLaPagina()
    {
        APLwDocumentosAdmin w;
        w.show();
        auto *area = hijo<QWidget>(&w, "DocumentoFRM");
        const int ancho = ui::Twips::dePixeles(area->width());
        hijo<QPushButton>(&w, "BotonPaneles")->click();
        hijo<QPushButton>(&w, "BotonPanelesMenuBTN(1)")->click();
        QVERIFY(hijo<QWidget>(&w, "PanelCamposFRM")->isVisible());
        QVERIFY(!hijo<QWidget>(&w, "BotonPanelesMenu")->isVisible());
        QCOMPARE(ui::Twips::dePixeles(area->width()), ancho - 3900);
        hijo<QPushButton>(&w, "BotonPaneles")->click();
        hijo<QPushButton>(&w, "BotonPanelesMenuBTN(2)")->click();
        QVERIFY(!hijo<QWidget>(&w, "PanelCamposFRM")->isVisible());
        QVERIFY(hijo<QWidget>(&w, "PanelPlantillasFRM")->isVisible());
        QCOMPARE(ui::Twips::dePixeles(area->width()), ancho - 3900);
        hijo<QPushButton>(&w, "BotonPaneles")->click();
        hijo<QPushButton>(&w, "BotonPanelesMenuBTN(2)")->click();
        QCOMPARE(ui::Twips::dePixeles(area->width()), ancho);
    }

    void posicionDeLaPagina_data()
    {
        QTest::addColumn<int>("valor");
        QTest::addColumn<int>("desplazamiento");
        QTest::addColumn<int>("arriba");
        // The top is 360 less that percentage of the distance. For 50 and 1000 that is 360 - 500 =
        // -140, so half of the scroll lifts the page past the top of its area. For 3 and 1050 the
        // share is 31,5, which rounds to 32 and gives 328; at 0 the page rests at 360.
        QTest::newRow("mitad") << 50 << 1000 << -140;
        // 31,5 twips: halves go to the even neighbour.
        QTest::newRow("media") << 3 << 1050 << 328;
        QTest::newRow("arriba") << 0 << 1050 << 360;
    }

    void posicionDeLaPagina()
    {
        QFETCH(int, valor);
        QFETCH(int, desplazamiento);
        QFETCH(int, arriba);
        QCOMPARE(DocumentoPAGscroll_Arriba(valor, desplazamiento), arriba);
    }

    // The distance to scroll is the page's height plus 710 twips less the height of the area. With
    // a page twice as high as the area that is the area's height plus 710: for an area of 9000 it
    // would be 9710. The bar itself runs in percent, with a page step of 50. A page as high as the
    // area hides it.
    void desplazamientoDeLaPagina()
    {
        APLwDocumentosAdmin w;
        w.show();
        const int area = ui::Twips::dePixeles(hijo<QWidget>(&w, "DocumentoFRM")->height());
        w.DocumentoPAG()->fijarAltoTwips(2 * area);
        w.proFormUI_ScrollAjustar();
        auto *barra = hijo<QScrollBar>(&w, "DocumentoPAGscroll");
        QVERIFY(barra->isVisible());
        QCOMPARE(barra->pageStep(), 50);
        QCOMPARE(barra->singleStep(), 12);
        QCOMPARE(w.ZUVADMvPaginaDesplazamiento(), 2 * area + 710 - area);
        w.DocumentoPAG()->fijarAltoTwips(area);
        w.proFormUI_ScrollAjustar();
        QVERIFY(!barra->isVisible());
    }

    // The window takes the screen's whole width and starts 3 percent down, cut to whole pixels: on
    // a screen 768 high that is 23.
    void colocacion()
    {
        APLwDocumentosAdmin w;
        w.show();
        const QRect pantalla = m_clinica->plataforma()->pantalla;
        QCOMPARE(w.pos(), QPoint(0, int(pantalla.height() * 0.03)));
        QCOMPARE(w.width(), pantalla.width());
        auto *opciones = hijo<QWidget>(&w, "BotonOpciones");
        // 18 twips from the right edge, to the pixel.
        QVERIFY(qAbs(ui::Twips::dePixeles(w.width() - (opciones->x() + opciones->width())) - 18) <
                15);
    }

    // ---- adding fields and the selection bar -----------------------------------------

    void menuAgregarCampo()
    {
        APLwDocumentosAdmin w;
        w.show();
        auto *boton = hijo<ui::BotonPlano>(&w, "BotonAgregarCampo");
        QVERIFY(boton->isVisible());
        QCOMPARE(ui::Twips::dePixeles(boton->width()), 2370);
        QCOMPARE(ui::Twips::dePixeles(boton->height()), 600);
        QCOMPARE(boton->colorFondo(), ui::vbColor(3487029));
        QCOMPARE(boton->colorTexto(), QColor(Qt::white));
        MenuAgregarCampo *menu = w.BotonAgregarCampoMenu();
        QVERIFY(!menu->isVisible());
        boton->click();
        QVERIFY(menu->isVisible());
        const QPoint esquina = boton->mapTo(&w, QPoint(0, 0));
        QCOMPARE(menu->x(), esquina.x());
        QCOMPARE(menu->y() + menu->height(), esquina.y());
        QCOMPARE(ui::Twips::dePixeles(menu->width()), 2370);
        QCOMPARE(ui::Twips::dePixeles(menu->height()), 8190);
        QCOMPARE(menu->palette().color(QPalette::Window), ui::vbColor(3487029));

        // Top to bottom with the kinds' indexes; the stepped number is taller.
        QStringList nombres, titulos, tags;
        int arriba = -1;
        for (BotonTipoCampo *b : menu->botones()) {
            QVERIFY(b->y() > arriba);
            arriba = b->y();
            nombres << b->objectName();
            titulos << b->text();
            tags << b->property("Tag").toString();
            QCOMPARE(ui::Twips::dePixeles(b->height()),
                     b->text() == "Número incrementable" ? 720 : 600);
            QCOMPARE(ui::Twips::dePixeles(b->width()), 2340);
            QCOMPARE(b->colorFondo(), ui::vbColor(4210752));
            QCOMPARE(b->colorFondoEncima(), ui::vbColor(1710618));
            QCOMPARE(b->font().family(), QString("Open Sans"));
        }
        QStringList esperados;
        // The order drawn is not the order of the indexes. The last button is number 3, "Texto
        // corto", which is why other tests press BotonAgregarCampoMenuBTN(3) when they need a
        // short text.
        for (int i : {1, 2, 0, 11, 10, 9, 8, 12, 5, 7, 6, 4, 3})
            esperados << QString("BotonAgregarCampoMenuBTN(%1)").arg(i);
        QCOMPARE(nombres, esperados);
        QCOMPARE(titulos,
                 (QStringList{"Título", "Título con separador", "Campo calculado", "Buscar en BD",
                              "Imagen", "Fecha", "Opción Si/No", "Listado de BD", "Listado",
                              "Número incrementable", "Número", "Texto amplio", "Texto corto"}));
        QCOMPARE(tags, (QStringList{"TTULO", "TTSEP", "CPOCA", "BUSBD", "IMGEN", "FECHA", "OSINO",
                                    "LSTBD", "LSTDO", "NUMIN", "NUMER", "TXTAM", "TXTCT"}));
        QCOMPARE(
            menu->findChildren<QFrame *>(QRegularExpression("^BotonAgregarCampoMenuSEP")).size(),
            9);

        // Pressing a button sets the grab point, in whole twips.
        QTest::mousePress(menu->botones().last(), Qt::LeftButton, {}, QPoint(20, 13));
        QTest::mouseRelease(menu->botones().last(), Qt::LeftButton, {}, QPoint(20, 13));
        // At 15 twips per pixel, 20 by 13 pixels are 300 by 195 twips.
        QCOMPARE(menu->botones().last()->arrastre().agarre, QPoint(300, 195));

        boton->click();
        QVERIFY(!menu->isVisible());
        // A drag over the page closes it, whatever it carries.
        boton->click();
        QMimeData texto;
        texto.setText("hola");
        QDragEnterEvent e(QPoint(10, 10), Qt::CopyAction, &texto, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.DocumentoPAG(), &e);
        QVERIFY(!menu->isVisible());
        // The drag carries plain text and not a field, so the page closes the menu but does not
        // accept it.
        QVERIFY(!e.isAccepted());

        // Not while a saved structure is shown.
        QVERIFY(estructura("DocumentoGuardado", "Guardado", true));
        QVERIFY(campo("DocumentoGuardado", 1, "cpo1", "TXTCT"));
        w.proFormDatos_Mostrar("Documento", "DocumentoGuardado");
        QVERIFY(!boton->isVisible());
        // The helper reaches the menu's button even though the menu cannot be opened, so this
        // shows that the page itself refuses the drop on a stored structure.
        QVERIFY(!soltarDelMenu(w, "BotonAgregarCampoMenuBTN(3)", {20, 13}, {1000, 700}));
        QCOMPARE(w.PanelCamposLST().filas(), 1);
    }

    // A field dropped anywhere comes in whole on the page: near the right
    // edge its margin is the largest its width leaves, nothing said.
    void soltarJuntoAlBordeDerecho_data()
    {
        QTest::addColumn<int>("x");
        QTest::newRow("en medio") << 3000;
        QTest::newRow("cerca del borde") << 10800;
        QTest::newRow("sobre el borde") << 11300;
    }

    // The button is held 300 twips in, so a drop at 10800 would put the left edge at 10500, about
    // 18,5 cm. A short text is 8 cm wide and would end at 26,5 on a page of 20, so the margin is
    // brought back until the field ends at the page's edge. The drop at 3000 gives about 4,8 cm
    // and is left where it fell.
    void soltarJuntoAlBordeDerecho()
    {
        QFETCH(int, x);
        APLwDocumentosAdmin w;
        w.show();
        w.proFormDatos_Nuevo();
        hijo<QPushButton>(&w, "BotonAgregarCampo")->click();
        QVERIFY(soltarDelMenu(w, "BotonAgregarCampoMenuBTN(3)", {20, 14}, {x, 700}));
        const ModeloCampos &c = w.PanelCamposLST();
        const float lateral = c.celda(1, int(ColCampos::MLateral)).toFloat();
        const float ancho = c.celda(1, int(ColCampos::TAncho)).toFloat();
        QVERIFY2(cabeEnAnchoPagina(lateral, ancho), qPrintable(QString::number(lateral + ancho)));
        if (x < 5000)
            QVERIFY2(lateral < 6, qPrintable(QString::number(lateral)));
        else
            QVERIFY2(lateral + ancho > 19.8f, qPrintable(QString::number(lateral + ancho)));
        QVERIFY(m_clinica->plataforma()->mensajes.isEmpty());
    }

    // A page wider than the room its area leaves beside the vertical bar is
    // never under a bar out of reach: a horizontal bar brings its right edge,
    // and a field ending at 20 cm, into view; the vertical one brings its
    // foot above the horizontal one. A page with room is whole beside the bar.
    void paginaAnchaAlAlcance_data()
    {
        QTest::addColumn<QSize>("pantalla");
        QTest::addColumn<bool>("panel");
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("1366 x 768 con el panel de campos") << QSize(1366, 768) << true << true;
        QTest::newRow("1024 x 600") << QSize(1024, 600) << false << true;
        QTest::newRow("1600 x 1000") << QSize(1600, 1000) << false << false;
        QTest::newRow("1600 x 1000 con el panel de campos") << QSize(1600, 1000) << true << false;
    }
    void paginaAnchaAlAlcance()
    {
        QFETCH(QSize, pantalla);
        QFETCH(bool, panel);
        QFETCH(bool, horizontal);
        PlataformaPrueba &p = *m_clinica->plataforma();
        const QRect antes = p.pantalla;
        p.pantalla = QRect(QPoint(0, 0), pantalla);
        // Gives the screen back on every way out, so a failed check does not leave the next test
        // with this one's size.
        const auto devolver = qScopeGuard([&p, antes] { p.pantalla = antes; });
        APLwDocumentosAdmin w;
        QVERIFY(activa(w));
        w.proFormDatos_Nuevo();
        for (int i = 1; i <= 2; ++i) {
            CampoRegistro r;
            r.objINDX = i;
            r.Campo = QString("cpo%1").arg(i);
            r.Titulo = r.Campo;
            r.Objeto = "TXTCT";
            r.Tamano = "50";
            r.MLateral = 1;
            r.MSuperior = i == 1 ? 2 : 30; // the second one makes the page scroll
            r.TAncho = 19;                 // to 20 cm, the page's edge
            r.TAlto = 1.5f;
            r.Activo = true;
            w.PanelCamposLST().agregar(r);
        }
        w.DocumentoPAG()->proModulo_Documento_LoadLST(0);
        if (panel) {
            clic(hijo<QWidget>(&w, "BotonPaneles"));
            clic(hijo<QWidget>(&w, "BotonPanelesMenuBTN(1)"));
        }
        auto *marco = hijo<QWidget>(&w, "DocumentoFRM");
        auto *vertical = hijo<QScrollBar>(&w, "DocumentoPAGscroll");
        // Looked up directly and not through hijo(), because the bar may not exist when the page
        // has room, and that is no reason for a warning.
        auto *barraH = w.findChild<QScrollBar *>("DocumentoPAGscrollH");
        QVERIFY(vertical->isVisible());
        QCOMPARE(barraH && barraH->isVisible(), horizontal);
        // What the bars leave of the area.
        const auto enMarco = [marco](const QWidget *c) {
            return QRect(c->mapTo(marco, QPoint(0, 0)), c->size());
        };
        // Where the bars begin is where the useful area ends: `derecha` is the first column taken
        // by the vertical bar and `abajo` the first row taken by the horizontal one. Without a
        // horizontal bar the area reaches down to the frame's height.
        const int derecha = vertical->geometry().left();
        const int abajo = horizontal ? barraH->geometry().top() : marco->height();
        if (horizontal) {
            // The horizontal bar stops one pixel before the vertical one, so the two do not cover
            // each other in the corner. QRect::right() is the last column inside the rectangle,
            // hence the 1.
            QCOMPARE(barraH->geometry().right(), derecha - 1);
            llevarAlFinal(barraH);
            QCOMPARE(barraH->value(), barraH->maximum());
        }
        for (const char *nombre : {"DocumentoOBJ_MCO(1)", "DocumentoPAG"}) {
            const QRect r = enMarco(hijo<QWidget>(&w, nombre));
            QVERIFY2(r.right() < derecha,
                     qPrintable(QString("%1 termina en %2, la barra empieza en %3")
                                    .arg(nombre)
                                    .arg(r.right())
                                    .arg(derecha)));
        }
        // The horizontal bar is already at its end, so the second field, 30 cm down, is looked at
        // with both bars moved. Its lowest row has to stay above the horizontal bar.
        llevarAlFinal(vertical);
        QCOMPARE(vertical->value(), vertical->maximum());
        const QRect ultimo = enMarco(hijo<QWidget>(&w, "DocumentoOBJ_MCO(2)"));
        QVERIFY2(ultimo.bottom() < abajo,
                 qPrintable(QString("el último campo termina en %1, el área en %2")
                                .arg(ultimo.bottom())
                                .arg(abajo)));
    }

    void eliminarDesdeLaBarra_data()
    {
        QTest::addColumn<bool>("guardada");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("filas");
        QTest::newRow("sí") << false << int(ui::Respuesta::Si)
                            << "¿Está seguro de eliminar el campo seleccionado?" << 2;
        QTest::newRow("no") << false << int(ui::Respuesta::No)
                            << "¿Está seguro de eliminar el campo seleccionado?" << 3;
        QTest::newRow("guardada") << true << int(ui::Respuesta::Si)
                                  << "Los campos de un documento guardado no se pueden eliminar; "
                                     "puede ocultarlos (NO DISPONIBLE)"
                                  << 3;
    }

    // The same button, number 2 of the selection bar, is pressed in the three rows. On a new
    // structure the answer decides. On a stored one the notice is the only message and no field
    // goes, because hiding is the way to retire a field there.
    void eliminarDesdeLaBarra()
    {
        QFETCH(bool, guardada);
        QFETCH(int, respuesta);
        QFETCH(QString, mensaje);
        QFETCH(int, filas);
        APLwDocumentosAdmin w;
        if (guardada) {
            QVERIFY(estructura("DocumentoPrueba", "Consulta", true));
            for (int i = 1; i <= 3; ++i)
                QVERIFY(campo("DocumentoPrueba", i, QString("cpo%1").arg(i), "TXTCT"));
            w.proFormDatos_Mostrar("Documento", "DocumentoPrueba");
        } else {
            llenarNueva(w);
            w.DocumentoPAG()->proModulo_Documento_LoadLST(0);
        }
        w.DocumentoPAG()->proDocumentoSEL_Seleccionar(1, false);
        m_clinica->plataforma()->respuestas.enqueue(ui::Respuesta(respuesta));
        hijo<QPushButton>(&w, "DocumentoSEL_BTN(2)")->click();
        QCOMPARE(m_clinica->plataforma()->textos(), QStringList{mensaje});
        QCOMPARE(w.PanelCamposLST().filas(), filas);
        // Three rows left means that nothing was deleted, so field 1 is still on the page and
        // still selected. After a deletion index 1 is empty and the selection is gone, although
        // two fields remain: the page does not move another field into the freed index.
        QCOMPARE(w.DocumentoPAG()->tieneCampo(1), filas == 3);
        QCOMPARE(w.DocumentoPAG()->seleccion().ZUVADMvSeleccion, filas == 3);
    }

    void configuracionDesdeLaBarra()
    {
        APLwDocumentosAdmin w;
        w.show();
        llenarNueva(w);
        w.DocumentoPAG()->proModulo_Documento_LoadLST(0);
        // The second field is chosen, and not the first, so that the panel has to follow the
        // selection: it must show "Peso".
        w.DocumentoPAG()->proDocumentoSEL_Seleccionar(2, false);
        hijo<QPushButton>(&w, "DocumentoSEL_BTN(1)")->click();
        QVERIFY(hijo<QWidget>(&w, "PanelCampoCFG_FRM")->isVisible());
        QCOMPARE(hijo<QLineEdit>(&w, "PanelCampoCFG_ItemTXT(1)")->text(), QString("Peso"));
        // Shown already: the button leaves it open.
        hijo<QPushButton>(&w, "DocumentoSEL_BTN(1)")->click();
        QVERIFY(hijo<QWidget>(&w, "PanelCampoCFG_FRM")->isVisible());
    }

    // The arrows reach the page once per press, wherever the focus is, and the
    // focused control still gets them.
    void flechasDesdeLaVentana()
    {
        APLwDocumentosAdmin w;
        w.show();
        llenarNueva(w);
        w.DocumentoPAG()->proModulo_Documento_LoadLST(0);
        QWidget *titulo = hijo<QWidget>(&w, "DocumentoOBJ_TTL(1)");
        QTest::mouseClick(titulo, Qt::LeftButton);
        // The first click selects the field and the second one turns on moving, without which the
        // arrows do not shift it.
        QTest::mouseClick(titulo, Qt::LeftButton);
        QVERIFY(w.DocumentoPAG()->seleccion().ZUVADMvSeleccionMover);
        // A title takes no key: the press climbs through every parent.
        QTest::keyClick(titulo, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        // One step of 0,1 cm from the 2,5 set by llenarNueva(). A press handled again by each
        // parent it passes would have gone further than 2,6.
        QCOMPARE(w.PanelCamposLST().fila(1).MLateral, 2.6f);
        QTest::keyClick(hijo<QWidget>(&w, "DocumentoFRM"), Qt::Key_Down);
        QCOMPARE(w.PanelCamposLST().fila(1).MSuperior, 0.1f);

        // With the panel shown the value goes into its input, which moves the field.
        hijo<QPushButton>(&w, "BotonPaneles")->click();
        hijo<QPushButton>(&w, "BotonPanelesMenuBTN(3)")->click();
        QVERIFY(w.DocumentoPAG()->seleccion().ZUVADMvSeleccionMover);
        auto *lateral = hijo<QLineEdit>(&w, "PanelCampoCFG_ItemTXT(3)");
        // The key has two effects that must both be seen. The field moves back from 2,6 to 2,5
        // through the panel's input, and the input still treats the key as its own: in "2,5" the
        // cursor goes from the end, 3, to 2.
        QTest::keyClick(lateral, Qt::Key_Left);
        QCOMPARE(lateral->text(), QString("2,5"));
        QCOMPARE(lateral->cursorPosition(), 2);
        QCOMPARE(w.PanelCamposLST().fila(1).MLateral, 2.5f);
    }

    // A field typed 30 cm to the right, saved at once with Ctrl+G: the save
    // names it and writes nothing; brought back, the structure saves.
    void campoFueraDeLaPaginaNoSeGuarda()
    {
        APLwDocumentosAdmin w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        llenarNueva(w);
        w.DocumentoPAG()->proModulo_Documento_LoadLST(0);
        hijo<QPushButton>(&w, "BotonPaneles")->click();
        hijo<QPushButton>(&w, "BotonPanelesMenuBTN(3)")->click();
        QTest::mouseClick(hijo<QWidget>(&w, "DocumentoOBJ_TTL(1)"), Qt::LeftButton);
        auto *lateral = hijo<QLineEdit>(&w, "PanelCampoCFG_ItemTXT(3)");
        QTest::mouseClick(lateral, Qt::LeftButton);
        QTRY_VERIFY(lateral->hasFocus());
        lateral->selectAll();
        QTest::keyClicks(lateral, "30");
        // The field stays on the page ("3" on the way); Ctrl+G leaves no
        // input, so the one holding "30" is judged and refused as on leaving.
        QCOMPARE(w.PanelCamposLST().fila(1).MLateral, 3.0f);
        QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
        QTRY_COMPARE(m_clinica->plataforma()->textos(),
                     QStringList{"El campo 'Motivo' no cabe en la página: el margen "
                                 "lateral más el ancho no pueden pasar de 20,0 cm"});
        QTRY_VERIFY(lateral->hasFocus());
        QCOMPARE(lateral->text(), QString("30"));
        QCOMPARE(cuenta("EstructuraDocumentos"), 0);
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 1);

        m_clinica->plataforma()->mensajes.clear();
        lateral->selectAll();
        // The fields are 4 cm wide, so a margin of 16 ends exactly at 20 cm and is allowed. The 30
        // refused before would have ended at 34.
        QTest::keyClicks(lateral, "16");
        m_clinica->plataforma()->respuestas.enqueue(ui::Respuesta::Si);
        QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(cuenta("EstructuraDocumentos"), 1);
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
    }

    // Ctrl+G on a new structure whose page shows a default no entry could
    // store (a text longer than its size, a number its size's column cannot
    // hold): the save names the field and writes nothing. A default that
    // fits its size is stored.
    void predeterminadoQueNoCabe_data()
    {
        QTest::addColumn<int>("fila"); // 1 "Motivo" (short text), 2 "Peso" (number)
        QTest::addColumn<QString>("tamano");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("guardado"); // the default stored; "" when refused
        QTest::addColumn<QString>("motivo");
        const QString largo =
            "tiene un valor predeterminado más largo que su tamaño (%1 caracteres)";
        const QString numero = "tiene un valor predeterminado que no cabe en su tamaño (%1)";
        const QString byte = "Byte (0 a 255)", entero = "Entero (-32.768 a 32.767 )",
                      grande = "Largo (-2.147.483.648 a 2.147.483.647)";
        QTest::newRow("texto de más") << 1 << "100" << QString(101, 'a') << "" << largo;
        QTest::newRow("texto de 5 con 6") << 1 << "5"
                                          << "abcdef"
                                          << "" << largo;
        QTest::newRow("texto justo") << 1 << "100" << QString(100, 'a') << QString(100, 'a') << "";
        QTest::newRow("texto de 5 justo") << 1 << "5"
                                          << "abcde"
                                          << "abcde"
                                          << "";
        QTest::newRow("texto vacío") << 1 << "5"
                                     << ""
                                     << ""
                                     << "";
        QTest::newRow("byte de más") << 2 << byte << "256"
                                     << "" << numero;
        QTest::newRow("byte negativo") << 2 << byte << "-1"
                                       << "" << numero;
        // Read and made whole as typing makes it (halves to the even one).
        QTest::newRow("byte con decimales") << 2 << byte << "2,5"
                                            << "2"
                                            << "";
        QTest::newRow("byte con decimales arriba") << 2 << byte << "3,5"
                                                   << "4"
                                                   << "";
        // The point separates thousands: "1.500" is 1500, too much for a byte and in range for the
        // "Entero" of the next row. Reading it as one and a half would have let it through here.
        QTest::newRow("byte en miles") << 2 << byte << "1.500"
                                       << "" << numero;
        QTest::newRow("entero en miles") << 2 << entero << "1.500"
                                         << "1500"
                                         << "";
        QTest::newRow("byte justo") << 2 << byte << "255"
                                    << "255"
                                    << "";
        // An empty default of a number is stored as "0", while an empty default of a text stays
        // empty.
        QTest::newRow("byte vacío") << 2 << byte << ""
                                    << "0"
                                    << "";
        QTest::newRow("entero de más") << 2 << entero << "32768"
                                       << "" << numero;
        QTest::newRow("entero justo") << 2 << entero << "-32768"
                                      << "-32768"
                                      << "";
        QTest::newRow("largo de más") << 2 << grande << "2147483648"
                                      << "" << numero;
        QTest::newRow("largo justo") << 2 << grande << "2147483647"
                                     << "2147483647"
                                     << "";
    }

    // Size and default are written into the model and the page is laid out afterwards, so what the
    // save reads from the page is the value under test. The limits are tried on both sides: 100
    // letters pass and 101 do not, 255 passes and 256 does not, 2147483647 passes and one more
    // does not.
    void predeterminadoQueNoCabe()
    {
        QFETCH(int, fila);
        QFETCH(QString, tamano);
        QFETCH(QString, valor);
        QFETCH(QString, guardado);
        QFETCH(QString, motivo);
        APLwDocumentosAdmin w;
        QVERIFY(activa(w));
        llenarNueva(w);
        QVERIFY(w.PanelCamposLST().fijarCelda(fila, ColCampos::DatosTamano, tamano));
        QVERIFY(w.PanelCamposLST().fijarCelda(fila, ColCampos::DatosPREDET, valor));
        w.DocumentoPAG()->proModulo_Documento_LoadLST(0);
        // The question about creating is asked only when the default was accepted, so the answer
        // is queued for those rows alone and none is left over.
        if (motivo.isEmpty())
            m_clinica->plataforma()->respuestas.enqueue(ui::Respuesta::Si);
        QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
        const QString nombre = fila == 1 ? "Motivo" : "Peso";
        if (!motivo.isEmpty()) {
            QCOMPARE(m_clinica->plataforma()->textos(),
                     QStringList{"¡Upps lo siento!, no se puede guardar el documento: el campo '" +
                                 nombre + "' " +
                                 (motivo.contains("%1") ? motivo.arg(tamano) : motivo)});
            QCOMPARE(cuenta("EstructuraDocumentos"), 0);
            QCOMPARE(cuenta("EstructuraDocumentosD"), 0);
            QCOMPARE(w.ZUVLCvFormDatosProceso(), 1);
            return;
        }
        QCOMPARE(cuenta("EstructuraDocumentos"), 1);
        const data::ResultadoBd r = data::Bd::consultar(
            m_clinica->cadenaDatos(), "SELECT Datos FROM EstructuraDocumentosD WHERE Campo = ?",
            {nombre});
        QVERIFY(r.ok && !r.vacio());
        // The stored form is the mark ZUV5, then ¶, the default and ¶ again. Nothing follows the
        // second ¶, as these fields have no configuration.
        QCOMPARE(r.filas.first().value(0).toString(),
                 "ZUV5" + QString(QChar(0xB6)) + guardado + QChar(0xB6));
    }

    // A stored structure of four fields with their own defaults, and a
    // template of it in the templates folder that holds other values.
    bool estructuraConPlantilla(const QString &carpeta)
    {
        // Four kinds, each with a value in the template that differs from its own default:
        // "propio" against "de la plantilla", 70 against 1234, nothing against SI and nothing
        // against a date. A look at one field is therefore enough to tell which of the two a page
        // or a row holds.
        if (!estructura("DocumentoControl", "Control", true))
            return false;
        const struct {
            const char *campo, *objeto, *tamano, *formato, *predet;
        } campos[] = {{"motivo", "TXTCT", "50", "", "propio"},
                      {"peso", "NUMER", "Entero (-32.768 a 32.767 )", "", "70"},
                      {"fuma", "OSINO", "", "", ""},
                      {"cita", "FECHA", "", "dd/MM/yyyy", ""}};
        int orden = 0;
        for (const auto &c : campos) {
            ++orden;
            if (!filaCampo({"DocumentoControl", orden, c.campo, c.campo, c.objeto, "1",
                            QString::number(orden * 2), "6,5", "1", c.formato, c.tamano,
                            "ZUV5" + QString(QChar(0xB6)) + c.predet + QChar(0xB6), "0", true}))
                return false;
        }
        // Folder and file name are simply joined, so `carpeta` must end in a slash. The file opens
        // with the structure's internal name, and then each field's name in square brackets is
        // followed by its value.
        QFile f(carpeta + "Control.mvvpdc");
        return f.open(QIODevice::WriteOnly) &&
               f.write("DocumentoControl\r\n[motivo]\r\nde la plantilla\r\n[peso]\r\n1234\r\n"
                       "[fuma]\r\nSI\r\n[cita]\r\n20/05/2024\r\n") > 0;
    }

    // The structure of estructuraConPlantilla() open in the shown window `w`,
    // its template in `carpeta`, the templates folder.
    bool abrirControl(APLwDocumentosAdmin &w, const QTemporaryDir &carpeta)
    {
        // The folder is set in the session before the structure is opened, with the slash at its
        // end. False covers any step that failed, including a structure that did not open: the
        // state must be 2.
        data::sesion().ZUVGLvCarpetaPlantillas = carpeta.path() + "/";
        if (!estructuraConPlantilla(carpeta.path() + "/") || !activa(w))
            return false;
        w.proFormDatos_Mostrar("Documento", "DocumentoControl");
        return w.ZUVLCvFormDatosProceso() == 2;
    }

    // The stored data of the four fields, by order. The ¶ is shown as a bar so that the expected
    // lists can be read: "ZUV5|propio|" is a default "propio" and no configuration.
    QStringList datosGuardados()
    {
        const data::ResultadoBd r = data::Bd::consultar(
            m_clinica->cadenaDatos(),
            "SELECT Datos FROM EstructuraDocumentosD WHERE Documento = ? ORDER BY Orden",
            {"DocumentoControl"});
        QStringList d;
        for (const QSqlRecord &f : r.filas)
            d << f.value(0).toString().replace(QChar(0xB6), '|');
        return d;
    }

    // The templates panel opened and the template "Control" shown on the page.
    static void mostrarControl(APLwDocumentosAdmin &w)
    {
        clic(hijo<QWidget>(&w, "BotonPaneles"));
        clic(hijo<QWidget>(&w, "BotonPanelesMenuBTN(2)"));
        auto *lista = hijo<ui::Rejilla>(&w, "PanelPlantillasLST");
        // The grid's celda() counts rows from 1 while item() counts from 0, so cell (1, 1) and
        // item (0, 0) are in the same row. Making sure of the name first keeps the click from
        // showing some other template.
        QCOMPARE(lista->celda(1, 1), QString("Control"));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(lista->item(0, 0)).center());
        clic(hijo<QWidget>(&w, "PanelPlantillasBTNshow"));
        QCOMPARE(hijo<QLineEdit>(&w, "DocumentoOBJ_TXT(1)")->text(), QString("de la plantilla"));
    }

    // "Opciones" › "Exportar documento" of `w` into `archivo`, the template
    // question answered with `respuestas` (its default when none); the
    // messages it gave.
    QStringList exportar(APLwDocumentosAdmin &w, const QString &archivo,
                         const QList<ui::Respuesta> &respuestas = {})
    {
        // Messages from before are cleared so that the result holds just those of this export. The
        // file name and the answers wait in separate queues, so the order in which the two are
        // filled does not matter.
        PlataformaPrueba &p = *m_clinica->plataforma();
        p.mensajes.clear();
        p.archivos.enqueue(archivo);
        for (ui::Respuesta r : respuestas)
            p.respuestas.enqueue(r);
        clic(hijo<QWidget>(&w, "BotonOpciones"));
        clic(hijo<QWidget>(&w, "BotonOpcionesMenuBTN(2)"));
        return p.textos();
    }

    // Every kind of template file in the templates panel: listed only when
    // showing it would read it; one written over after the list was drawn is
    // shown when it can be read, and otherwise refused with its reason, the
    // page and what "Guardar" writes over left as they were.
    void contenidoDePlantilla_data()
    {
        plantillasmalas::filas("DocumentoControl", "motivo", "cambiada");
    }

    void contenidoDePlantilla()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, motivo);
        // A row without a reason is a file that can be read. It must be listed and shown, and the
        // others must be left out of the list or refused with `motivo` in the text.
        const bool buena = motivo.isEmpty();
        QTemporaryDir carpeta;
        const auto escribir = [&](const QString &nombre, const QByteArray &contenido) {
            QFile f(carpeta.filePath(nombre + ".mvvpdc"));
            return f.open(QIODevice::WriteOnly) && f.write(contenido) == contenido.size();
        };
        QVERIFY(escribir("Dada", bytes));
        // Starts as a good template so that it gets a row in the list. It is overwritten with the
        // bytes under test after the list has been drawn, which is the only way to click on a file
        // that would not have been listed.
        QVERIFY(escribir("Modificada",
                         plantillasmalas::texto("DocumentoControl", "motivo", "antes").toUtf8()));
        APLwDocumentosAdmin w;
        QVERIFY(abrirControl(w, carpeta));
        mostrarControl(w);
        auto *lista = hijo<ui::Rejilla>(&w, "PanelPlantillasLST");
        QStringList filas;
        for (int f = 1; f <= lista->filas(); ++f)
            filas << lista->celda(f, 1);
        // "Control" is listed in every row, and "[NUEVA]" comes last as the entry for a new
        // template. "Dada" depends on the bytes. The position of a name in this list is also its
        // item row, which the clicks below use.
        QCOMPARE(filas, buena ? (QStringList{"Control", "Dada", "Modificada", "[NUEVA]"})
                              : (QStringList{"Control", "Modificada", "[NUEVA]"}));

        QVERIFY(escribir("Modificada", bytes));
        PlataformaPrueba &p = *m_clinica->plataforma();
        p.mensajes.clear();
        QTest::mouseClick(
            lista->viewport(), Qt::LeftButton, {},
            lista->visualItemRect(lista->item(filas.indexOf("Modificada"), 0)).center());
        clic(hijo<QWidget>(&w, "PanelPlantillasBTNshow"));
        auto *guardar = hijo<ui::BotonPlano>(&w, "PanelPlantillasBTNsave");
        if (buena) {
            QVERIFY(p.textos().isEmpty());
            QCOMPARE(hijo<QLineEdit>(&w, "DocumentoOBJ_TXT(1)")->text(), QString("cambiada"));
            QCOMPARE(guardar->text(), QString("Guardar MODIFICADA"));
            return;
        }
        QCOMPARE(p.textos().size(), 1);
        QVERIFY2(p.textos().first().startsWith("No se pudo mostrar la plantilla 'Modificada'. ") &&
                     p.textos().first().contains(motivo),
                 qPrintable(p.textos().first()));
        QCOMPARE(hijo<QLineEdit>(&w, "DocumentoOBJ_TXT(1)")->text(), QString("de la plantilla"));
        QCOMPARE(guardar->text(), QString("Guardar CONTROL"));
        // "Guardar" still writes the template the page shows, never the refused one.
        clic(guardar);
        QFile modificada(carpeta.filePath("Modificada.mvvpdc"));
        QVERIFY(modificada.open(QIODevice::ReadOnly));
        QCOMPARE(modificada.readAll(), bytes);
        QFile control(carpeta.filePath("Control.mvvpdc"));
        QVERIFY(control.open(QIODevice::ReadOnly));
        QVERIFY(control.readAll().contains("[motivo]\r\nde la plantilla\r\n"));
        // Closed so that the file can be written again and then opened afresh. The same object is
        // reused for the last reading.
        control.close();

        // The template the page shows, spoiled and shown again: refused, and
        // "Guardar" no longer writes over it (only under a new name).
        QVERIFY(escribir("Control", bytes));
        p.mensajes.clear();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(lista->item(filas.indexOf("Control"), 0)).center());
        clic(hijo<QWidget>(&w, "PanelPlantillasBTNshow"));
        QCOMPARE(p.textos().size(), 1);
        QCOMPARE(guardar->text(), QString("Guardar como nueva plantilla..."));
        clic(guardar); // the name dialog, cancelled
        QVERIFY(control.open(QIODevice::ReadOnly));
        QCOMPARE(control.readAll(), bytes);
    }

    // A template shown, then the structure saved with Ctrl+G: the fields keep
    // their own defaults unless the user says otherwise ("No" is the
    // question's default answer), and the page keeps showing the template,
    // its date too, under its name, so that saving the template next keeps
    // it whole.
    void plantillaMostradaYGuardada_data()
    {
        QTest::addColumn<QList<ui::Respuesta>>("respuestas");
        QTest::addColumn<QStringList>("datos");
        QTest::newRow("respuesta por omisión")
            << QList<ui::Respuesta>{}
            << QStringList{"ZUV5|propio|", "ZUV5|70|", "ZUV5||", "ZUV5||"};
        QTest::newRow("no") << QList<ui::Respuesta>{ui::Respuesta::No}
                            << QStringList{"ZUV5|propio|", "ZUV5|70|", "ZUV5||", "ZUV5||"};
        // With "Sí" the values of the template become the defaults, except the date: a date shown
        // on the page is not stored as a default, so the fourth field stays empty in every row.
        QTest::newRow("sí") << QList<ui::Respuesta>{ui::Respuesta::Si}
                            << QStringList{"ZUV5|de la plantilla|", "ZUV5|1234|", "ZUV5|SI|",
                                           "ZUV5||"};
    }

    void plantillaMostradaYGuardada()
    {
        QFETCH(QList<ui::Respuesta>, respuestas);
        QFETCH(QStringList, datos);
        QTemporaryDir carpeta;
        APLwDocumentosAdmin w;
        QVERIFY(abrirControl(w, carpeta));
        mostrarControl(w);
        PlataformaPrueba &p = *m_clinica->plataforma();
        p.mensajes.clear();
        for (ui::Respuesta r : respuestas)
            p.respuestas.enqueue(r);
        QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(p.textos(), QStringList{"La página muestra la plantilla 'Control'. ¿Desea que sus "
                                         "valores queden también como valores predeterminados de "
                                         "los campos del documento?"});
        // The question's default must be "No", because the first row gives no answer and relies on
        // it to keep the structure's own values.
        QCOMPARE(p.mensajes.first().mensaje.predeterminada, ui::Respuesta::No);
        QCOMPARE(datosGuardados(), datos);
        QCOMPARE(hijo<QPushButton>(&w, "BotonGuardar")->text(), QString("Guardado"));

        // The page still shows the template, its date included, under its name.
        QCOMPARE(hijo<QLineEdit>(&w, "DocumentoOBJ_TXT(1)")->text(), QString("de la plantilla"));
        QCOMPARE(hijo<QLineEdit>(&w, "DocumentoOBJ_FCH(4)")->text(), QString("20/05/2024"));
        QCOMPARE(w.DocumentoPAG()->campo(3).valorTag, QString("SI"));
        auto *guardarPlantilla = hijo<ui::BotonPlano>(&w, "PanelPlantillasBTNsave");
        QCOMPARE(guardarPlantilla->text(), QString("Guardar CONTROL"));
        QVERIFY(!w.ZUVADMvPlantillaCambios());
        // Saving the template right after the structure rewrites its file from the page. If the
        // structure's save had reset the page, the date would be missing from the file now.
        clic(guardarPlantilla);
        QFile f(carpeta.filePath("Control.mvvpdc"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(f.readAll().contains("[cita]\r\n20/05/2024\r\n"), "the template lost its date");

        // Saving again asks again while the template's values are not the
        // defaults (a date never is one).
        p.mensajes.clear();
        QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
        // After "Sí" the defaults equal the template's values, so there is nothing to ask. After
        // "No", or no answer, they still differ and the question returns. value(0, No) reads an
        // empty list of answers as "No".
        QCOMPARE(p.textos().size(),
                 respuestas.value(0, ui::Respuesta::No) == ui::Respuesta::Si ? 0 : 1);
        QCOMPARE(datosGuardados(), datos);
    }

    // What the page shows becomes the fields' defaults without a question
    // while it serves no template, or serves one but shows what it was built
    // with; typed while the templates panel prepares a new template, it is
    // asked for.
    void valoresDeLaPaginaAlGuardar_data()
    {
        QTest::addColumn<bool>("plantillas"); // the templates panel opened first
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("pregunta");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("tecleado sin plantillas") << false << "tecleado"
                                                 << ""
                                                 << "ZUV5|tecleado|";
        QTest::newRow("plantillas abiertas sin cambios") << true << ""
                                                         << ""
                                                         << "ZUV5|propio|";
        // The panel is open with no template chosen, so what is typed belongs to a new template
        // and the save asks. No answer is queued, so the default "No" applies: the store keeps
        // "propio" while the page goes on showing "tecleado".
        QTest::newRow("tecleado con plantillas abiertas")
            << true << "tecleado"
            << "La página muestra los valores de una plantilla nueva. ¿Desea que sus valores "
               "queden también como valores predeterminados de los campos del documento?"
            << "ZUV5|propio|";
    }

    void valoresDeLaPaginaAlGuardar()
    {
        QFETCH(bool, plantillas);
        QFETCH(QString, tecleado);
        QFETCH(QString, pregunta);
        QFETCH(QString, guardado);
        QTemporaryDir carpeta;
        APLwDocumentosAdmin w;
        QVERIFY(abrirControl(w, carpeta));
        if (plantillas) {
            clic(hijo<QWidget>(&w, "BotonPaneles"));
            clic(hijo<QWidget>(&w, "BotonPanelesMenuBTN(2)"));
        }
        auto *motivo = hijo<QLineEdit>(&w, "DocumentoOBJ_TXT(1)");
        if (!tecleado.isEmpty()) {
            QTest::mouseClick(motivo, Qt::LeftButton, {}, motivo->rect().center());
            QTRY_VERIFY(motivo->hasFocus());
            // Selecting the text first makes the typing replace "propio" instead of adding to it.
            motivo->selectAll();
            QTest::keyClicks(motivo, tecleado);
        }
        PlataformaPrueba &p = *m_clinica->plataforma();
        p.mensajes.clear();
        QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(p.textos(), pregunta.isEmpty() ? QStringList() : QStringList{pregunta});
        QCOMPARE(datosGuardados().value(0), guardado);
        // The page, built again from the saved structure, shows what it showed.
        QCOMPARE(hijo<QLineEdit>(&w, "DocumentoOBJ_TXT(1)")->text(),
                 tecleado.isEmpty() ? QString("propio") : tecleado);
    }

    // The export writes the structure's own defaults while the page shows a
    // template, unless the user says otherwise.
    void exportarConPlantillaMostrada()
    {
        QTemporaryDir carpeta;
        APLwDocumentosAdmin w;
        QVERIFY(abrirControl(w, carpeta));
        mostrarControl(w);
        const QString archivo = carpeta.filePath("control.mvvdcc");
        // No answer is given, so the question about the template takes its default, "No", and the
        // file must carry the structure's own values.
        const QStringList mensajes = exportar(w, archivo);
        QCOMPARE(mensajes.size(), 2);
        QVERIFY(mensajes.first().startsWith("La página muestra la plantilla 'Control'."));
        QCOMPARE(mensajes.last(), QString("Documento exportado en completo exito"));
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray contenido = f.readAll();
        // In the file the ¶ is the single byte B6, so the text is searched between two of them.
        // That rules out a match on part of a longer value.
        QVERIFY(contenido.contains("\xB6propio\xB6"));
        QVERIFY(!contenido.contains("de la plantilla"));
        QCOMPARE(w.PanelCamposLST().fila(1).DatosPREDET, QString("propio"));
    }

    // "Exportar documento" and "Guardar" with a template shown each ask
    // whether the template's values are the fields' defaults, and each answer
    // decides only its own road: the file, or the store. Neither road
    // changes the structure open in the window.
    void exportarYGuardarConPlantilla_data()
    {
        QTest::addColumn<bool>("exportada"); // "Sí" to the export's question
        QTest::addColumn<bool>("guardada");  // "Sí" to the save's
        QTest::newRow("exportada sí, guardada no") << true << false;
        QTest::newRow("exportada no, guardada sí") << false << true;
        QTest::newRow("exportada sí, guardada sí") << true << true;
        QTest::newRow("exportada no, guardada no") << false << false;
    }

    void exportarYGuardarConPlantilla()
    {
        QFETCH(bool, exportada);
        QFETCH(bool, guardada);
        QTemporaryDir carpeta;
        APLwDocumentosAdmin w;
        QVERIFY(abrirControl(w, carpeta));
        mostrarControl(w);
        const QString archivo = carpeta.filePath("control.mvvdcc");
        const QStringList mensajes =
            exportar(w, archivo, {exportada ? ui::Respuesta::Si : ui::Respuesta::No});
        QCOMPARE(mensajes.size(), 2);
        QVERIFY(mensajes.first().startsWith("La página muestra la plantilla 'Control'."));
        QCOMPARE(mensajes.last(), QString("Documento exportado en completo exito"));
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray contenido = f.readAll();
        // The literal is cut after the escape because d and e are hexadecimal digits: written
        // together they would be read as part of the same character code. "propio" needs no cut,
        // since p is not one of them.
        QCOMPARE(contenido.contains("\xB6"
                                    "de la plantilla\xB6"),
                 exportada);
        QCOMPARE(contenido.contains("\xB6propio\xB6"), !exportada);
        // The window's structure is as it was opened.
        QCOMPARE(w.PanelCamposLST().fila(1).DatosPREDET, QString("propio"));
        QCOMPARE(w.PanelCamposLST().fila(2).DatosPREDET, QString("70"));
        QCOMPARE(hijo<QPushButton>(&w, "BotonGuardar")->text(), QString("Guardado"));

        // The save asks its own question, whatever the export was told. The rows where the two
        // answers differ show that neither is remembered for the other: exported with the
        // template's values and saved without them, or the reverse.
        PlataformaPrueba &p = *m_clinica->plataforma();
        p.mensajes.clear();
        p.respuestas.enqueue(guardada ? ui::Respuesta::Si : ui::Respuesta::No);
        QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(p.textos().size(), 1);
        QVERIFY(p.textos().first().startsWith("La página muestra la plantilla 'Control'."));
        QCOMPARE(datosGuardados(),
                 guardada
                     ? (QStringList{"ZUV5|de la plantilla|", "ZUV5|1234|", "ZUV5|SI|", "ZUV5||"})
                     : (QStringList{"ZUV5|propio|", "ZUV5|70|", "ZUV5||", "ZUV5||"}));
    }

    // A template shown with the structure's own changes unsaved, "No" to
    // saving them first: the changes stay on the page and stay unsaved, so
    // closing the window asks again rather than dropping them.
    void mostrarPlantillaSinGuardarCambios()
    {
        QTemporaryDir carpeta;
        APLwDocumentosAdmin w;
        QVERIFY(abrirControl(w, carpeta));
        auto *titulo = hijo<QLineEdit>(&w, "ItemText(1)");
        const QString antes = titulo->text();
        // The cursor is moved to the end, so the letters are added to the title. What was there
        // before is needed to compare it afterwards.
        titulo->setFocus(Qt::MouseFocusReason);
        titulo->end(false);
        QTest::keyClicks(titulo, " X");
        QVERIFY(w.ZUVADMvFormDatosCambios());
        PlataformaPrueba &p = *m_clinica->plataforma();
        p.mensajes.clear();
        // Answers the question that showing a template raises while the structure has changes.
        // "No" here means not saving them; it does not give them up, since showing a template
        // replaces only the values on the page.
        p.respuestas.enqueue(ui::Respuesta::No);
        mostrarControl(w);
        QCOMPARE(p.textos(),
                 QStringList{"¡Oh oh! usted realizó algunos cambios ¿desea guardarlos?"});
        QCOMPARE(titulo->text(), antes + " X");
        QVERIFY(w.ZUVADMvFormDatosCambios());
        QCOMPARE(hijo<QPushButton>(&w, "BotonGuardar")->text(), QString("Guardar"));

        // Closing asks; "Cancelar" keeps the window and what was typed.
        p.mensajes.clear();
        p.respuestas.enqueue(ui::Respuesta::Cancelar);
        // The question has to appear again, as the changes were never saved. With "Cancelar" the
        // title must still have what was typed.
        w.reject();
        QCOMPARE(p.textos(),
                 QStringList{"¡Oh oh! usted realizó algunos cambios ¿desea guardarlos?"});
        QCOMPARE(titulo->text(), antes + " X");
    }

    // An export refused for a value of the template shown (one no column of
    // its field holds) writes nothing and leaves the window's structure as it
    // was: "Guardar" answered "No" next keeps the fields' own defaults.
    void exportacionRechazadaConPlantilla()
    {
        QTemporaryDir carpeta;
        APLwDocumentosAdmin w;
        QVERIFY(abrirControl(w, carpeta));
        // The template written by abrirControl() is replaced by one whose weight, 99999, is above
        // the 32.767 that the field's size allows. It is closed before the panel opens, so that
        // the bytes are on disk when the template is read.
        QFile plantilla(carpeta.filePath("Control.mvvpdc"));
        QVERIFY(plantilla.open(QIODevice::WriteOnly));
        QVERIFY(plantilla.write("DocumentoControl\r\n[motivo]\r\nde la plantilla\r\n[peso]\r\n"
                                "99999\r\n") > 0);
        plantilla.close();
        mostrarControl(w);
        const QString archivo = carpeta.filePath("control.mvvdcc");
        const QStringList mensajes = exportar(w, archivo, {ui::Respuesta::Si});
        QCOMPARE(mensajes.size(), 2);
        QVERIFY2(mensajes.last().startsWith("El documento no se exportó") &&
                     mensajes.last().contains("peso"),
                 qPrintable(mensajes.last()));
        // The refusal comes before the file is made, so not even an empty one is left.
        QVERIFY(!QFileInfo::exists(archivo));
        QCOMPARE(w.PanelCamposLST().fila(1).DatosPREDET, QString("propio"));
        QCOMPARE(w.PanelCamposLST().fila(2).DatosPREDET, QString("70"));
        QCOMPARE(hijo<QPushButton>(&w, "BotonGuardar")->text(), QString("Guardado"));

        PlataformaPrueba &p = *m_clinica->plataforma();
        p.respuestas.enqueue(ui::Respuesta::No);
        QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(datosGuardados(), (QStringList{"ZUV5|propio|", "ZUV5|70|", "ZUV5||", "ZUV5||"}));
    }

    // A stored structure whose date and list fields stand where their pop-ups
    // would pass the page's edges: at the top (room below), 11 cm down (the
    // bottom of what the window shows unscrolled), at the right edge, and at
    // the foot of the page.
    bool estructuraConEmergentes()
    {
        // The order of the entries is the index the test uses: 1 and 2 near the top, 3 and 4 at 11
        // cm, 5 and 6 against the right edge (14 + 6 = 20 cm), 7 and 8 at 20 cm down. At each
        // place one field opens a calendar and one a list.
        if (!estructura("DocumentoEmergentes", "Emergentes", true))
            return false;
        const struct {
            const char *campo, *objeto, *lateral, *superior, *ancho;
        } campos[] = {{"cita", "FECHA", "1", "1", "6,5"},     {"lado", "LSTDO", "1", "3", "6"},
                      {"medio", "FECHA", "1", "11", "6,5"},   {"mitad", "LSTDO", "9", "11", "6"},
                      {"derecha", "LSTDO", "14", "1", "6"},   {"diestra", "FECHA", "14", "3", "6"},
                      {"control", "FECHA", "1", "20", "6,5"}, {"tipo", "LSTDO", "9", "20", "6"}};
        int orden = 0;
        for (const auto &c : campos) {
            ++orden;
            const bool lista = QString(c.objeto) == "LSTDO";
            // For a list the entries follow the second ¶, separated by semicolons, and a date has
            // its format in the column before instead. The default is empty in both, so a pick has
            // to change the box's text.
            if (!filaCampo({"DocumentoEmergentes", orden, c.campo, c.campo, c.objeto, c.lateral,
                            c.superior, c.ancho, "1", lista ? "" : "dd/MM/yyyy", "",
                            QString("ZUV5") + QChar(0xB6) + QChar(0xB6) +
                                (lista ? "Uno;Dos;Tres;Cuatro;Cinco;Seis;Siete;Ocho" : ""),
                            "0", true}))
                return false;
        }
        return true;
    }

    // A calendar or list opened by a click in its box near the edges of what the
    // design page shows is shown whole there: under its field where there is
    // room, over it near the bottom, moved left near the right edge, as on the
    // entry page.
    void emergentesEnteros_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("desplazamiento"); // the page's scroll bar, 0 to 100
        QTest::addColumn<int>("ancho");          // the screen's width
        QTest::addColumn<QString>("lugar");      // "debajo", "encima"
        QTest::newRow("calendario arriba") << 1 << 0 << 1366 << "debajo";
        QTest::newRow("lista arriba") << 2 << 0 << 1366 << "debajo";
        QTest::newRow("calendario al pie de lo que se ve") << 3 << 0 << 1366 << "encima";
        QTest::newRow("lista al pie de lo que se ve") << 4 << 0 << 1366 << "encima";
        QTest::newRow("lista al borde derecho") << 5 << 0 << 1024 << "debajo";
        QTest::newRow("calendario al borde derecho") << 6 << 0 << 1024 << "debajo";
        QTest::newRow("calendario al pie de la página") << 7 << 100 << 1366 << "encima";
        QTest::newRow("lista al pie de la página") << 8 << 100 << 1366 << "encima";
    }

    void emergentesEnteros()
    {
        QFETCH(int, indice);
        QFETCH(int, desplazamiento);
        QFETCH(int, ancho);
        QFETCH(QString, lugar);
        QVERIFY(estructuraConEmergentes());
        PlataformaPrueba &p = *m_clinica->plataforma();
        const QRect pantalla = p.pantalla;
        // The narrow screen is in force only while the window is built, which is when the window
        // takes its size. It is put back at once, before any check can return.
        p.pantalla = QRect(0, 0, ancho, 768);
        APLwDocumentosAdmin w;
        p.pantalla = pantalla;
        QVERIFY(activa(w));
        w.proFormDatos_Mostrar("Documento", "DocumentoEmergentes");
        // 0 leaves the page at its top and 100 brings its foot into view, where the fields at 20
        // cm down can be clicked.
        hijo<QScrollBar>(&w, "DocumentoPAGscroll")->setValue(desplazamiento);
        const bool calendario =
            w.DocumentoPAG()->campo(indice).leerTitulo().codigo == QLatin1String("FECHA");
        // A click in the empty box opens it (the box's button may lie past
        // the right edge of what shows).
        QWidget *caja = hijo<QWidget>(
            &w, QString(calendario ? "DocumentoOBJ_FCH(%1)" : "DocumentoOBJ_LST(%1)").arg(indice));
        clicComoPersona(caja);
        QWidget *emergente =
            hijo<QWidget>(&w, calendario ? "DocumentoLST_FechaFRM" : "DocumentoLST_ListaFRM");
        QTRY_VERIFY(emergente->isVisible());

        // Whole inside the page and inside the area that shows it.
        const QRect visible = rectEnVentana(hijo<QWidget>(&w, "DocumentoFRM")) &
                              rectEnVentana(emergente->parentWidget());
        const QRect r = rectEnVentana(emergente);
        QString porque;
        // `visible` is the part of the page that its area shows. A pop-up may fit the page and
        // still pass the area's edge, so it is held against both, and `porque` says which side
        // failed.
        QVERIFY2(contieneRect(visible, r, &porque), qPrintable(porque));
        // Clear of the page's scroll bar beside it.
        if (auto *barra = hijo<QScrollBar>(&w, "DocumentoPAGscroll"); barra->isVisible())
            QVERIFY(!r.intersects(rectEnVentana(barra)));
        const QRect campo =
            rectEnVentana(hijo<QWidget>(&w, QString("DocumentoOBJ_MCO(%1)").arg(indice)));
        if (lugar == "debajo")
            QVERIFY(r.top() > campo.bottom());
        else
            QVERIFY(r.bottom() < campo.top());
        // Still the field's pop-up: a pick goes into it.
        if (calendario) {
            // Return picks the day the calendar stands on, which fills the box and closes the
            // pop-up. It is sent to whatever has the focus, so it also shows that opening the
            // calendar moved the focus into it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(!hijo<QLineEdit>(&w, QString("DocumentoOBJ_FCH(%1)").arg(indice))
                         ->text()
                         .isEmpty());
        } else {
            auto *lista = qobject_cast<QListWidget *>(emergente->findChild<QListWidget *>());
            QVERIFY(lista);
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                              lista->visualItemRect(lista->item(1)).center());
            // Items count from 0, so item 1 is the second entry, "Dos".
            QCOMPARE(hijo<QLineEdit>(&w, QString("DocumentoOBJ_LST(%1)").arg(indice))->text(),
                     QString("Dos"));
        }
        QVERIFY(!emergente->isVisible());
    }

    // Calculated fields that read each other (as an imported file may bring
    // them) are named by the save, before it asks anything.
    void calculadosEnCicloNoSeGuardan()
    {
        APLwDocumentosAdmin w;
        llenarNueva(w);
        // Two calculated fields, each reading the other, added after the three of llenarNueva(),
        // so they get indexes 4 and 5. Neither could be worked out first. They go straight into
        // the model, as an import would bring them.
        for (const auto &[nombre, formula] : {std::pair{QString("cpoA"), QString("[cpoB]+1")},
                                              std::pair{QString("cpoB"), QString("[cpoA]+1")}}) {
            CampoRegistro r;
            r.objINDX = w.PanelCamposLST().filas() + 1;
            r.Campo = nombre;
            r.Titulo = nombre;
            r.Objeto = "CPOCA";
            r.MLateral = 2.5f;
            r.TAncho = 4;
            r.TAlto = 0.5f;
            r.Activo = true;
            r.DatosCONFIG = formula;
            w.PanelCamposLST().agregar(r);
        }
        QVERIFY(!w.proFormDatos_Guardar());
        // This is the only message: the question about creating is not asked for a structure that
        // cannot be saved.
        QCOMPARE(m_clinica->plataforma()->textos(),
                 QStringList{"¡Upps lo siento!, no se puede guardar el documento: los campos "
                             "calculados 'cpoA' y 'cpoB' se leen entre sí, y así ninguno se puede "
                             "calcular"});
        QCOMPARE(cuenta("EstructuraDocumentos"), 0);
        QCOMPARE(cuenta("EstructuraDocumentosD"), 0);
    }

    // Launcher code 11, a new structure designed from nothing and saved.
    void disenarYGuardarDesdeCero()
    {
        QVERIFY(app::instalarPrograma().isEmpty());
        PlataformaPrueba &p = *m_clinica->plataforma();
        bool soltados = false;
        // Takes the place of the dialog's own loop: it is called with the window the launcher
        // built, acts on it as a user would, and returns the result of the dialog. `soltados`
        // brings the outcome out, because a QVERIFY cannot return from a function that gives back
        // a number.
        p.alEjecutar = [&](QDialog &d) {
            auto *w = qobject_cast<APLwDocumentosAdmin *>(&d);
            if (!w)
                return int(QDialog::Rejected);
            hijo<QLineEdit>(w, "ItemText(1)")->setText("Consulta");
            hijo<QLineEdit>(w, "ItemText(2)")->setText("DocumentoPrueba");
            hijo<QPushButton>(w, "BotonAgregarCampo")->click();
            // Short text, number and date, in that order. The chain stops at the first drop that
            // is refused, so the fields that follow would not be there either.
            soltados = soltarDelMenu(*w, "BotonAgregarCampoMenuBTN(3)", {20, 14}, {1000, 700}) &&
                       soltarDelMenu(*w, "BotonAgregarCampoMenuBTN(6)", {20, 14}, {1000, 2500}) &&
                       soltarDelMenu(*w, "BotonAgregarCampoMenuBTN(9)", {20, 14}, {6000, 700});
            QWidget *titulo = hijo<QWidget>(w, "DocumentoOBJ_TTL(2)");
            // Two clicks on the second field's caption, the first to select it and the second to
            // let the arrows act on it. The arrows with Ctrl and with Shift then change it, and
            // the stored row shows both: a margin of 1.5 where the drop gave 1.2, and a height of
            // 1.1.
            QTest::mouseClick(titulo, Qt::LeftButton);
            QTest::mouseClick(titulo, Qt::LeftButton);
            QTest::keyClick(hijo<QWidget>(w, "DocumentoFRM"), Qt::Key_Right, Qt::ControlModifier);
            QTest::keyClick(hijo<QWidget>(w, "DocumentoFRM"), Qt::Key_Down, Qt::ShiftModifier);
            p.respuestas.enqueue(ui::Respuesta::Si);
            hijo<QPushButton>(w, "BotonGuardar")->click();
            return int(QDialog::Rejected);
        };
        core::proVentanaModalMostrar(core::VentanaDocumentosAdmin, 0, 0, 15000, 9000);
        // The function refers to this test's variables and is removed before the checks, each of
        // which may return.
        p.alEjecutar = nullptr;
        QVERIFY(soltados);
        QCOMPARE(cuenta("EstructuraDocumentos"), 1);
        const data::ResultadoBd r = data::Bd::consultar(
            m_clinica->cadenaDatos(),
            "SELECT Campo, Objeto, MLateral, MSuperior, TAncho, TAlto, Tamaño FROM "
            "EstructuraDocumentosD WHERE Documento = ? ORDER BY Orden",
            {"DocumentoPrueba"});
        QVERIFY(r.ok);
        QStringList filas;
        for (const QSqlRecord &f : r.filas) {
            QStringList v = {f.value(0).toString(), f.value(1).toString()};
            for (int c = 2; c <= 5; ++c) {
                float cm = -1;
                // The measures are stored as text, so they are read with the program's own reader
                // before they are compared. -1 is a value no measure here has, and it would show
                // up in the result if nothing were read.
                QVERIFY(leerCentimetros(f.value(c), &cm));
                v << QString::number(cm);
            }
            v << f.value(6).toString();
            filas << v.join(' ');
        }
        // The drops were held 300 by 210 twips in. The first, at (1000, 700), gives 700 by 490,
        // stored as 1.2 and 0.9 cm; the third, at (6000, 700), gives 5700, stored as 10.1. The
        // last column is the size each kind starts with, and a date has none.
        QCOMPARE(filas,
                 (QStringList{"cpo1 TXTCT 1.2 0.9 8 1 50", "cpo2 NUMER 1.5 4 4 1.1 Byte (0 a 255)",
                              "cpo3 FECHA 10.1 0.9 6.5 1 "}));
        data::Conexion c(m_clinica->cadenaDatos());
        QStringList columnas;
        QString nombre;
        // The store may list the table in small letters, so its real name is looked up without
        // case before its columns are read.
        for (const QString &t : c.db().tables())
            if (t.compare("DocumentoPrueba", Qt::CaseInsensitive) == 0)
                nombre = t;
        const QSqlRecord tabla = c.db().record(nombre);
        for (int i = 0; i < tabla.count(); ++i)
            columnas << tabla.fieldName(i).toLower();
        for (const char *cpo : {"cpo1", "cpo2", "cpo3"})
            QVERIFY2(columnas.contains(cpo), qPrintable(columnas.join(',')));
    }

    // "Crear" in the templates panel empties the page: an unticked yes/no then
    // shows the picture the page build gives it, whole.
    void siNoVaciadoComoAlConstruir()
    {
        QVERIFY(estructura("DocumentoSiNo", "Hábitos", true));
        QVERIFY(campo("DocumentoSiNo", 1, "Fuma", "OSINO"));
        QVERIFY(campo("DocumentoSiNo", 2, "Bebe", "OSINO"));
        QTemporaryDir carpeta;
        data::sesion().ZUVGLvCarpetaPlantillas = carpeta.path() + "/";
        APLwDocumentosAdmin w;
        QVERIFY(activa(w));
        w.proFormDatos_Mostrar("Documento", "DocumentoSiNo");
        auto *fuma = hijo<QLabel>(&w, "DocumentoOBJ_OSN(1)");
        auto *bebe = hijo<QLabel>(&w, "DocumentoOBJ_OSN(2)");
        // The second field is never clicked, so its picture serves as the model of an unticked
        // box. The first must equal it on opening, differ once ticked, and equal it again, pixel
        // by pixel, after "Crear".
        const QImage sinMarca = bebe->grab().toImage();
        QCOMPARE(fuma->grab().toImage(), sinMarca);
        QTest::mouseClick(fuma, Qt::LeftButton);
        QVERIFY(fuma->grab().toImage() != sinMarca);

        clic(hijo<QWidget>(&w, "BotonPaneles"));
        clic(hijo<QWidget>(&w, "BotonPanelesMenuBTN(2)"));
        auto *lista = hijo<ui::Rejilla>(&w, "PanelPlantillasLST");
        // The folder is empty, so the only row is the entry for a new template and the button says
        // "Crear".
        QCOMPARE(lista->filas(), 1);
        QCOMPARE(lista->celda(1, 1), QString("[NUEVA]"));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(lista->item(0, 0)).center());
        auto *crear = hijo<ui::BotonPlano>(&w, "PanelPlantillasBTNshow");
        QCOMPARE(crear->text(), QString("Crear"));
        clic(crear);
        QCOMPARE(fuma->property("Picture").toString(), QString("icoCheckOFF"));
        QCOMPARE(fuma->pixmap().deviceIndependentSize(), bebe->pixmap().deviceIndependentSize());
        QCOMPARE(fuma->grab().toImage(), sinMarca);
    }

    // A structure file whose number field "Peso" is named as the page's date
    // stamp, read by a calculated field: "Importar documento" refuses it,
    // naming the field by its title and saying why; named otherwise (a word
    // a store reserves too, which earlier builds allowed), the same file is
    // taken.
    void importarNombreReservado_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("mensaje");
        // The field is on the third line of the file, after the internal name and the title, and
        // that is the number the message gives.
        const QString archivo = "El archivo 'peso.mvvdcc' no es una estructura de documento "
                                "válida (línea 3): el campo 'Peso' ";
        QTest::newRow("fecha de la página")
            << "Fecha"
            << archivo + "(Fecha) tiene por nombre Fecha, el de la fecha de la página: un "
                         "cálculo que lo nombre leería esa fecha y no este campo; use otro nombre";
        QTest::newRow("hora en minúsculas")
            << "hora"
            << archivo + "(hora) tiene por nombre hora, una columna que cada documento ya tiene; "
                         "use otro nombre";
        QTest::newRow("columna del sistema")
            << "XMIN"
            << archivo + "(XMIN) tiene un nombre que las tablas de datos reservan; use "
                         "otro nombre";
        // A word the store reserves is taken, unlike the names above it, because the field's
        // column can be quoted. The field keeps the name as written.
        QTest::newRow("palabra del almacén") << "WHERE" << QString();
        QTest::newRow("otro nombre") << "FechaPeso" << QString();
    }

    void importarNombreReservado()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, mensaje);
        QTemporaryDir carpeta;
        const QString archivo = carpeta.filePath("peso.mvvdcc");
        {
            // The block closes the file before the import reads it. The name goes in twice, as the
            // number's own name and inside the formula of "cpoDoble", so a file that is taken has
            // a calculation that finds its field.
            QFile f(archivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(data::Texto::a1252(
                "DocumentoPeso\r\nControl\r\n" + nombre +
                "¶Peso¶NUMER¶1¶1¶5¶1¶0¶Byte (0 a 255)¶7¶¶False¶True\r\ncpoDoble¶Doble¶CPOCA¶1¶3¶5¶"
                "1¶0¶¶0¶[" +
                nombre + "]*2¶False¶True\r\n[SQL]\r\n"));
        }
        PlataformaPrueba &p = *m_clinica->plataforma();
        APLwDocumentosAdmin w;
        QVERIFY(activa(w));
        p.mensajes.clear();
        clic(hijo<QWidget>(&w, "BotonOpciones"));
        p.archivos.enqueue(archivo);
        clic(hijo<QWidget>(&w, "BotonOpcionesMenuBTN(1)"));
        QCOMPARE(p.textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        // Both fields or none: a refused file leaves the new structure empty, without the part
        // read before the error.
        QCOMPARE(w.PanelCamposLST().filas(), mensaje.isEmpty() ? 2 : 0);
        if (mensaje.isEmpty())
            QCOMPARE(w.PanelCamposLST().fila(1).Campo, nombre);
    }

    // The templates panel's save button names no template of the structure
    // open before an import.
    void importarOlvidaLaPlantillaAnterior()
    {
        QVERIFY(estructura("DocumentoUno", "Consulta uno", true));
        QVERIFY(campo("DocumentoUno", 1, "Motivo", "TXTCT"));
        QTemporaryDir carpeta;
        data::sesion().ZUVGLvCarpetaPlantillas = carpeta.path() + "/";
        PlataformaPrueba &p = *m_clinica->plataforma();
        APLwDocumentosAdmin w;
        QVERIFY(activa(w));
        w.proFormDatos_Mostrar("Documento", "DocumentoUno");
        const QString exportado = carpeta.filePath("uno.mvvdcc");
        p.archivos.enqueue(exportado);
        w.proFormDatos_Exportar();
        QVERIFY(QFile::exists(exportado));

        clic(hijo<QWidget>(&w, "BotonPaneles"));
        clic(hijo<QWidget>(&w, "BotonPanelesMenuBTN(2)"));
        auto *guardar = hijo<ui::BotonPlano>(&w, "PanelPlantillasBTNsave");
        QCOMPARE(guardar->text(), QString("Guardar como nueva plantilla..."));
        p.archivos.enqueue(carpeta.filePath("PlantillaUno"));
        clic(guardar);
        // The button names the current template in capitals. Seeing the name here is what gives
        // the last check its meaning, as there is now something to forget.
        QCOMPARE(guardar->text(), QString("Guardar PLANTILLAUNO"));

        clic(hijo<QWidget>(&w, "BotonOpciones"));
        p.archivos.enqueue(exportado);
        clic(hijo<QWidget>(&w, "BotonOpcionesMenuBTN(1)"));
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 1);
        QCOMPARE(texto(&w, 2), QString("DocumentoUno"));
        QCOMPARE(guardar->text(), QString("Guardar"));
        QVERIFY(!guardar->isEnabled());
    }

    // As a user meets them, from the main window (Ctrl+D opens "Documentos"):
    // a file whose field's title is too long, and a field dropped past the
    // page's edge and saved, are refused naming the field by its title and
    // saying why; nothing is written.
    void rechazosNombranElCampoPorSuTitulo()
    {
        QVERIFY(app::instalarPrograma().isEmpty());
        QTemporaryDir carpeta;
        const QString archivo = carpeta.filePath("largo.mvvdcc");
        const QString titulo = "Antecedentes personales y familiares de importancia clínica";
        // The limit is 50 characters. The check guards the example itself: a shorter title would
        // be accepted and the test would prove nothing.
        QVERIFY(titulo.size() > 50);
        {
            QFile f(archivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(data::Texto::a1252("DocumentoLargo\r\nHistoria\r\ncpoA¶" + titulo +
                                       "¶TXTCT¶1¶1¶5¶0,5¶¶50¶¶¶False¶True\r\n[SQL]\r\n"));
        }
        PlataformaPrueba &p = *m_clinica->plataforma();
        QStringList importado, guardado;
        // Both refusals are collected during one opening of the window, each into its own list
        // with the messages cleared in between. They are compared after the dialog has ended,
        // since a check in here could not return from a function that gives back a number.
        p.alEjecutar = [&](QDialog &d) {
            auto *w = qobject_cast<APLwDocumentosAdmin *>(&d);
            if (!w || !activa(*w))
                return int(QDialog::Rejected);
            p.mensajes.clear();
            p.archivos.enqueue(archivo);
            clicComoPersona(hijo<QWidget>(w, "BotonOpciones"));
            clicComoPersona(hijo<QWidget>(w, "BotonOpcionesMenuBTN(1)"));
            importado = p.textos();

            p.mensajes.clear();
            for (const auto &[entrada, texto] : {std::pair{"ItemText(1)", "Consulta"},
                                                 std::pair{"ItemText(2)", "DocumentoPrueba"}}) {
                auto *e = hijo<QLineEdit>(w, entrada);
                clicComoPersona(e);
                QTest::keyClicks(e, texto);
            }
            clicComoPersona(hijo<QWidget>(w, "BotonAgregarCampo"));
            if (!soltarDelMenu(*w, "BotonAgregarCampoMenuBTN(3)", {20, 14}, {1000, 700}))
                return int(QDialog::Rejected);
            // At 17 cm, as no road of this window leaves it: the short text's
            // 8 cm pass the page's 20.
            w->PanelCamposLST().fijarCelda(1, int(ColCampos::MLateral), 17.0f);
            clicComoPersona(hijo<QWidget>(w, "BotonGuardar"));
            guardado = p.textos();
            return int(QDialog::Rejected);
        };
        // The guards run in reverse order, so the main window is deleted first and the function,
        // which refers to this test's variables, is taken off afterwards, also when a check fails.
        const auto fin = qScopeGuard([&p] { p.alEjecutar = nullptr; });
        QVERIFY(m_clinica->agregarUsuario("Diseñadora", "CLAVE"));
        mainwindow::APLwAPP *principal = entrada_programa::iniciarSesion("Diseñadora", "CLAVE");
        QVERIFY(principal);
        const auto cerrar = qScopeGuard([principal] { delete principal; });
        QApplication::setActiveWindow(principal);
        QVERIFY(QTest::qWaitForWindowActive(principal));
        QTest::keyClick(principal, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(p.dialogos.last(), QString("APLwDocumentosAdmin"));

        QCOMPARE(importado,
                 QStringList{"El archivo 'largo.mvvdcc' no es una estructura de documento válida "
                             "(línea 3): el campo '" +
                             titulo + "' (cpoA) tiene un título de más de 50 caracteres"});
        // The field takes the kind's name as its title when it is dropped.
        QCOMPARE(guardado,
                 QStringList{"¡Upps lo siento!, no se puede guardar el documento: el campo 'Texto "
                             "corto' (cpo1) no cabe en la página: el margen lateral más el ancho "
                             "no pueden pasar de 20,0 cm"});
        QCOMPARE(cuenta("EstructuraDocumentos"), 0);
        QCOMPARE(cuenta("EstructuraDocumentosD"), 0);
    }

    // The program's own wiring opens the window for code 11, modally.
    void codigo11AbreLaVentana()
    {
        QVERIFY(app::instalarPrograma().isEmpty());
        QVERIFY(core::ventanaRegistrada(core::VentanaDocumentosAdmin));
        PlataformaPrueba &p = *m_clinica->plataforma();
        p.dialogos.clear();
        // -1 stays if the function is not called or is given some other dialog, so the 1 expected
        // below can only come from this window.
        int proceso = -1;
        p.alEjecutar = [&](QDialog &d) {
            if (auto *w = qobject_cast<APLwDocumentosAdmin *>(&d))
                proceso = w->ZUVLCvFormDatosProceso();
            return int(QDialog::Rejected);
        };
        core::proVentanaModalMostrar(core::VentanaDocumentosAdmin, 0, 0, 15000, 9000);
        p.alEjecutar = nullptr;
        QCOMPARE(p.dialogos, QStringList{"APLwDocumentosAdmin"});
        QCOMPARE(proceso, 1); // prepared when it was built, before it was shown
    }
};

// Supplies main() with an application object, which the widgets need. The class is declared in a
// source file, so the code that Qt generates for it has to be included after it, or the program
// would not link.
QTEST_MAIN(TstAPLwDocumentosAdmin)
#include "tst_aplwdocumentosadmin.moc"
