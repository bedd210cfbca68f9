/*
 * Presses the help, check and apply buttons of the field-configuration panel for each kind of
 * configurable field, and compares what they say with what they change. A test opens a new
 * structure with the seven fields of campos(), selects one with elegir(), types its configuration
 * with escribir() and presses with pulsar(). The outcome is read from three places: the recorded
 * messages, DatosCONFIG in the field list, and the control drawn on the page. Checking reports and
 * stores nothing; applying stays silent when it succeeds and explains itself when it refuses.
 * Selection has to come before typing, since the panel works on the selected field.
 */
#include "core/Regional.h"
#include "data/Sesion.h"
#include "fixtures/Controles.h"
#include "structures/APLwDocumentosAdmin.h"
#include "structures/AyudasConfiguracion.h"
#include "structures/BotonesConfiguracion.h"
#include "structures/ModeloCampos.h"
#include "structures/PaginaDiseno.h"
#include "structures/PanelCampoCFG.h"
#include "structures/PanelesPrueba.h"
#include "structures/TiposCampo.h"
#include "ui/BotonPlano.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

using namespace structures;
using panelesprueba::fila;

// "Info", "Validar" and "Aplicar" of the field-configuration panel, pressed
// on a new structure's page as a designer would.
class TstBotonesConfiguracion : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;

    // One field for each kind the tests configure, plus a plain number for formulas to read. The
    // tests address them by the position given here, from 1 to 7, so inserting one in the middle
    // would shift the others.
    static QVector<CampoRegistro> campos()
    {
        QVector<CampoRegistro> r = {fila(1, "cpoPasos", "NUMIN"),    fila(2, "cpoLista", "LSTDO"),
                                    fila(3, "cpoConsulta", "LSTBD"), fila(4, "cpoFecha", "FECHA"),
                                    fila(5, "cpoBusca", "BUSBD"),    fila(6, "cpoCalc", "CPOCA"),
                                    fila(7, "cpoNum", "NUMER")};
        // Position 3 of the vector is field 4, the date; this format is what makes fecha() expect
        // "05-03-2024".
        r[3].Formato = "dd-MM-yyyy";
        return r;
    }

    // Opens the configuration panel when it is not yet showing, then clicks the field's title on
    // the page. The check at the end leaves only this helper when it fails: the test is marked as
    // failed, but the caller goes on.
    static void elegir(APLwDocumentosAdmin &w, int indice)
    {
        if (!w.configuracionVisible()) {
            control<ui::BotonPlano>(w, "BotonPaneles")->click();
            control<ui::BotonPlano>(w, "BotonPanelesMenuBTN(3)")->click();
        }
        QTest::mouseClick(control<QLabel>(w, QString("DocumentoOBJ_TTL(%1)").arg(indice)),
                          Qt::LeftButton);
        QVERIFY(w.DocumentoPAG()->seleccion().ZUVADMvSeleccion);
    }

    // Replaces the whole configuration text of the selected field. Nothing is stored by this
    // alone; that takes "aplicar".
    static void escribir(APLwDocumentosAdmin &w, const QString &texto)
    {
        control<QPlainTextEdit>(w, "PanelCampoCFG_ItemTXT(7)")->setPlainText(texto);
    }

    // The suffix completes the button's object name: "info", "validar" or "aplicar".
    static void pulsar(APLwDocumentosAdmin &w, const char *boton)
    {
        control<ui::BotonPlano>(w, QString("PanelCampoCFG_FRMCPOconfigBTN") + boton)->click();
    }

    // The picture on the apply button is how the panel shows that a configuration was taken:
    // "icoSaved" after a success, and empty as long as nothing was applied.
    static QString imagenAplicar(APLwDocumentosAdmin &w)
    {
        return control<ui::BotonPlano>(w, "PanelCampoCFG_FRMCPOconfigBTNaplicar")
            ->property("Imagen")
            .toString();
    }

    QStringList textos() const { return m_clinica->plataforma()->textos(); }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
    }

    void init() { QVERIFY(panelesprueba::empezarConsultas(*m_clinica)); }

    // ---- "Info" -----------------------------------------------------------------

    void info_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("primera");
        QTest::addColumn<QString>("ultima");
        QTest::newRow("NUMIN") << 1 << "Número Incrementable"
                               << "Es un campo que permite aumentar o disminuir un valor numérico"
                               << "INC:1;MIN:1;MAX:10";
        QTest::newRow("LSTDO") << 2 << "Listado"
                               << "Es una lista de ítems para seleccionar uno único. Cada ítem "
                                  "debse ser separado con ';'"
                               << "Ítem1;Ítem2;Ítem3...";
        QTest::newRow("LSTBD") << 3 << "Buscar en BD"
                               << "Es una lista de ítems obtenidos de una base de datos. Requiere "
                                  "una instrucción SQL que da como resultado uno o varios "
                                  "registros para conformar la lista permanente"
                               << "Notas: Este campo dispone de una lista. El campo "
                                  "<CAMPO_CONDICIÓN> es opcional. Sin embargo es habitual "
                                  "colocar condiciones en éste campo";
        QTest::newRow("FECHA") << 4 << "Fecha"
                               << "Es un campo que permite guardar una fecha"
                               << "HOY";
        QTest::newRow("BUSBD") << 5 << "Buscar en BD"
                               << "Es un campo que permite buscar en la base de datos. Requiere "
                                  "una instrucción SQL que puede dar uno o varios registros como "
                                  "resultado. Si son varios, muestra un listado"
                               << "- No puede usar: CREATE TABLE, ALTER TABLE, INSERT INTO, "
                                  "UPDATE, DELETE";
        QTest::newRow("CPOCA") << 6 << "Campo Calculado"
                               << "Es un campo que muestra el resultado de una fórmula matemática "
                                  "que SOLO incluye campos numéricos; y guarda el valor que "
                                  "resulta del cálculo."
                               << "(([cpo1] * [cpo2]) / [cpo3]) + 100)";
    }

    void info()
    {
        QFETCH(int, indice);
        QFETCH(QString, titulo);
        QFETCH(QString, primera);
        QFETCH(QString, ultima);
        APLwDocumentosAdmin w;
        panelesprueba::nueva(w, campos());
        elegir(w, indice);
        pulsar(w, "info");
        const auto &m = m_clinica->plataforma()->mensajes;
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.at(0).mensaje.titulo, titulo);
        const QStringList lineas = m.at(0).mensaje.texto.split("\r\n");
        QCOMPARE(lineas.first(), primera);
        QCOMPARE(lineas.last(), ultima);
        // Finds a line feed without a carriage return before it. Such a line would not be split
        // off above, so this keeps the help texts to CR LF throughout.
        QVERIFY(!m.at(0).mensaje.texto.contains(QRegularExpression("[^\r]\n")));
    }

    // The help texts keep their own spelling and spacing.
    void ayudasLiterales()
    {
        QVERIFY(ayudaConfiguracion("CPOCA").texto.contains(
            "\r\n- Tipos de campos válidos: Número, Número incrementable \r\n"));
        QVERIFY(ayudaConfiguracion("CPOCA").texto.contains("- Funcionamieno: al hacer clic"));
        QVERIFY(ayudaConfiguracion("CPOCA").texto.contains("- Operadores válidos: + - * / \\ ^"));
        QVERIFY(ayudaConfiguracion("BUSBD").texto.contains(
            "puede usar los operadores = >= <=  y más dependiendo"));
        QVERIFY(ayudaConfiguracion("NUMIN").texto.contains(
            "\r\n\r\nPredeterminado\r\nINC:1;MIN:TAMAÑOmin;MAX:TAMAÑOmax\r\n\r\nNotas\r\n"));
        // The count of lines catches one lost or added in the middle, which info() would not see.
        QCOMPARE(ayudaConfiguracion("LSTBD").texto.split("\r\n").size(), 18);
        QCOMPARE(ayudaConfiguracion("BUSBD").texto.split("\r\n").size(), 17);
        // A kind without configuration gets an empty title and no error.
        QCOMPARE(ayudaConfiguracion("TXTCT").titulo, QString());
    }

    // A kind with configuration help has a "Validar" and an "Aplicar" of its
    // own, and a kind without has neither: otherwise its buttons would do nothing.
    void pruebaPorTipo()
    {
        for (const DescriptorCampo *d : descriptoresCampo())
            QVERIFY2((d->prueba() != nullptr) == d->configurable(), qPrintable(d->codigo()));
    }

    // ---- no field selected ------------------------------------------------------

    void sinSeleccion()
    {
        APLwDocumentosAdmin w;
        panelesprueba::nueva(w, campos());
        elegir(w, 1);
        escribir(w, "MAX:10;INC:2;MIN:1");
        // What the page built for the field before the calls; the last line compares against it.
        const QString construido = w.DocumentoPAG()->campo(1).pasoAbajoTag;
        w.DocumentoPAG()->proDocumentoSEL_Quitar(false);
        auto *panel = control<PanelCampoCFG>(w, "PanelCampoCFG_FRM");
        panel->PanelCampoCFG_FRMCPOconfigBTNinfo();
        panel->PanelCampoCFG_FRMCPOconfigBTNvalidar();
        panel->PanelCampoCFG_FRMCPOconfigBTNaplicar();
        QVERIFY(textos().isEmpty());
        QCOMPARE(w.PanelCamposLST().fila(1).DatosCONFIG, "INC:1;MIN:0;MAX:255");
        QCOMPARE(w.DocumentoPAG()->campo(1).pasoAbajoTag, construido);
    }

    // ---- stepped numbers ---------------------------------------------------------

    void numeroValidarYAplicar()
    {
        APLwDocumentosAdmin w;
        panelesprueba::nueva(w, campos());
        // The format is set in the field list and on the page separately, as these are two copies;
        // the page's value is later shown with it.
        w.PanelCamposLST().fijarCelda(1, ColCampos::Formato, "0,00");
        w.DocumentoPAG()->fijarFormato(1, "0,00");
        elegir(w, 1);
        escribir(w, "  MAX:10;INC:2;MIN:1 ");
        pulsar(w, "validar");
        QCOMPARE(textos(), QStringList{"MAX:10;INC:2;MIN:1\r\n\r\nResultado: CORRECTO"});
        // Checking must leave the stored configuration at what the field began with, and the
        // button without its picture.
        QCOMPARE(w.PanelCamposLST().fila(1).DatosCONFIG, "INC:1;MIN:0;MAX:255");
        QCOMPARE(imagenAplicar(w), QString());

        pulsar(w, "aplicar");
        // Still the one message from the check: a successful apply says nothing.
        QCOMPARE(textos().size(), 1);
        QCOMPARE(w.PanelCamposLST().fila(1).DatosCONFIG, "INC:2;MIN:1;MAX:10");
        const ControlCampo c = w.DocumentoPAG()->campo(1);
        // Each arrow keeps the step and the limit it runs towards, joined by ¶: step 2 down to 1,
        // and step 2 up to 10.
        QCOMPARE(c.pasoAbajoTag, "2¶1");
        QCOMPARE(c.pasoArribaTag, "2¶10");
        QCOMPARE(c.pasoAbajoAyuda, "Min: 1");
        QCOMPARE(c.pasoArribaAyuda, "Max: 10");
        // The field is put at its minimum. The bare value is "1", and the format "0,00" shows it
        // as "1,00".
        QCOMPARE(c.valorTag, "1");
        QCOMPARE(c.valorTexto, "1,00");
        QCOMPARE(imagenAplicar(w), "icoSaved");
    }

    // A step of 0 would never move the value, and the variable names count only in capitals.
    void numeroRechazado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("paso 0") << "INC:0;MIN:1;MAX:10";
        QTest::newRow("minúsculas") << "inc:1;min:1;max:10";
    }

    void numeroRechazado()
    {
        QFETCH(QString, texto);
        APLwDocumentosAdmin w;
        panelesprueba::nueva(w, campos());
        elegir(w, 1);
        escribir(w, texto);
        const QString construido = w.DocumentoPAG()->campo(1).pasoAbajoTag;
        const QString ayuda = "\r\n\r\nRevise la información de ayuda y asegurese de:\r\n"
                              "- Ingresar todas las variables y con nombres correctos\r\n"
                              "- Cumplir con la estructura\r\n- Asignar valores válidos\r\n"
                              "- Y que éstos no entren en conflicto";
        pulsar(w, "validar");
        pulsar(w, "aplicar");
        // Both buttons end with the same advice and differ only in their first words.
        QCOMPARE(textos(), (QStringList{"INCORRECTO" + ayuda, "PRUEBA NO SATISFACTORIA" + ayuda}));
        QCOMPARE(w.PanelCamposLST().fila(1).DatosCONFIG, "INC:1;MIN:0;MAX:255");
        QCOMPARE(w.DocumentoPAG()->campo(1).pasoAbajoTag, construido);
        QCOMPARE(imagenAplicar(w), QString());
    }

    // ---- fixed lists and dates ---------------------------------------------------

    void listaFija_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("vacía") << ""
                               << "\r\n\r\nResultado: 0 ítems";
        QTest::newRow("último vacío") << "a;b;"
                                      << "a;b;\r\n\r\nResultado: 3 ítems";
    }

    void listaFija()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        APLwDocumentosAdmin w;
        panelesprueba::nueva(w, campos());
        elegir(w, 2);
        escribir(w, texto);
        pulsar(w, "validar");
        pulsar(w, "aplicar");
        // The check's message is the only one, so applying accepts even an empty list.
        QCOMPARE(textos(), QStringList{mensaje});
        QCOMPARE(w.PanelCamposLST().fila(2).DatosCONFIG, texto);
        QCOMPARE(w.DocumentoPAG()->campo(2).listaTag, texto);
        QCOMPARE(imagenAplicar(w), "icoSaved");
    }

    // Takes one field through refused texts and then an accepted one in the same window, so the
    // messages add up and last() picks the newest.
    void fecha()
    {
        APLwDocumentosAdmin w;
        panelesprueba::nueva(w, campos());
        elegir(w, 4);
        escribir(w, "");
        pulsar(w, "aplicar");
        QCOMPARE(textos(),
                 QStringList{"La configuración presenta un error y no es posible aplicarla"});
        QCOMPARE(imagenAplicar(w), QString());

        // A line break after the word is not trimmed away, unlike the blanks around " HOY "
        // further down; the message therefore shows it and the text is incorrect.
        escribir(w, "HOY\n");
        pulsar(w, "validar");
        QCOMPARE(textos().last(), "HOY\n\r\n\r\nResultado: INCORRECTO");

        // One far longer than any typed, as a structure file may hold it, is
        // quoted by its start.
        escribir(w, QString(100'000, 'H'));
        pulsar(w, "validar");
        QCOMPARE(textos().last(),
                 QString(200, 'H') + QChar(0x2026) + "\r\n\r\nResultado: INCORRECTO");

        escribir(w, " HOY ");
        pulsar(w, "validar");
        QCOMPARE(textos().last(), "HOY\r\n\r\nResultado: CORRECTO");
        pulsar(w, "aplicar");
        // One refusal and three checks make four; the final apply adds none.
        QCOMPARE(textos().size(), 4);
        QCOMPARE(w.PanelCamposLST().fila(4).DatosCONFIG, "HOY");
        const ControlCampo c = w.DocumentoPAG()->campo(4);
        // "HOY" has to resolve to the day the tests are held at, 5 March 2024, and not to the
        // machine's own date. The visible text follows the field's format, while the tag is read
        // back as a date.
        QCOMPARE(c.valorTexto, "05-03-2024");
        QCOMPARE(core::Regional::leerFecha(c.valorTag), QDate(2024, 3, 5));
        QCOMPARE(imagenAplicar(w), "icoSaved");
    }

    // ---- queries -----------------------------------------------------------------

    void consultaSinFilas()
    {
        APLwDocumentosAdmin w;
        panelesprueba::nueva(w, campos());
        elegir(w, 3);
        const QString c = "SELECT Nombre FROM Entidades;ZUV DATOS";
        escribir(w, c);
        // Puts an old list on the control first, so the empty list expected at the end proves that
        // applying replaced it, not that there was none.
        w.DocumentoPAG()->fijarControlConfigurado(3, ControlConfigurado::Lista, ";viejo", {});
        pulsar(w, "validar");
        QCOMPARE(textos(), QStringList{c + "\r\n\r\nResultado: 0 registros"});
        pulsar(w, "aplicar");
        QCOMPARE(textos().size(), 1);
        QCOMPARE(w.PanelCamposLST().fila(3).DatosCONFIG, c);
        QCOMPARE(w.DocumentoPAG()->campo(3).listaTag, QString());
        QCOMPARE(imagenAplicar(w), "icoSaved");
    }

    // The names are inserted as b, a and asked for in order, so ";a;b" shows that the list keeps
    // the query's order, with a semicolon before each name. The closing words in small letters are
    // accepted here too.
    void consultaConFilas()
    {
        for (const char *n : {"b", "a"})
            QVERIFY(m_clinica->ejecutar("INSERT INTO Entidades (NoIdentificacion, Nombre) "
                                        "VALUES (?, ?)",
                                        {QString("E-") + n, QString(n)}));
        APLwDocumentosAdmin w;
        panelesprueba::nueva(w, campos());
        elegir(w, 3);
        escribir(w, "SELECT Nombre FROM Entidades ORDER BY Nombre;zuv datos");
        pulsar(w, "validar");
        QCOMPARE(textos().last(), "SELECT Nombre FROM Entidades ORDER BY Nombre;zuv "
                                  "datos\r\n\r\nResultado: 2 registros");
        pulsar(w, "aplicar");
        QCOMPARE(w.DocumentoPAG()->campo(3).listaTag, ";a;b");
    }

    // Texts turned away before they reach the store. Empty text gets the general sentence with no
    // further reason, and "delete" is refused for not starting with SELECT, not as a forbidden
    // word.
    void consultaRechazada_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("motivo"); // what the check says it refused
        QTest::newRow("vacía") << ""
                               << "";
        QTest::newRow("palabra en mayúsculas")
            << "SELECT UPDATE FROM Entidades;ZUV DATOS"
            << "La configuración contiene «UPDATE», y una lista solo puede leer datos.";
        QTest::newRow("no es SELECT") << "delete from Entidades;ZUV DATOS"
                                      << "La consulta debe comenzar con SELECT.";
        QTest::newRow("función fuera de la lista")
            << "SELECT load_extension(`x`) FROM Entidades;ZUV DATOS"
            << "La consulta llama a «load_extension», que no está entre las funciones que una "
               "lista puede usar.";
    }

    void consultaRechazada()
    {
        QFETCH(QString, texto);
        QFETCH(QString, motivo);
        APLwDocumentosAdmin w;
        panelesprueba::nueva(w, campos());
        elegir(w, 3);
        escribir(w, texto);
        pulsar(w, "validar");
        pulsar(w, "aplicar");
        // The reason forms a paragraph of its own, so without one there must be no trailing blank
        // lines either.
        const QString razon = motivo.isEmpty() ? QString() : "\r\n\r\n" + motivo;
        QCOMPARE(
            textos(),
            (QStringList{"INCORRECTO\r\n\r\nLa consulta está vacía o no es una consulta "
                         "SELECT permitida" +
                             razon,
                         "La configuración presenta un error y no es posible aplicarla" + razon}));
        // No error window: the store was never asked to run these.
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QCOMPARE(w.PanelCamposLST().fila(3).DatosCONFIG, QString());
    }

    // A query the store refuses says the store's reason in the report of
    // "Validar" and in the refusal of "Aplicar": one box each, no error
    // window, a line in the log; nothing is applied.
    void consultaFallida()
    {
        APLwDocumentosAdmin w;
        panelesprueba::nueva(w, campos());
        elegir(w, 3);
        escribir(w, "SELECT Nada FROM NoExiste;ZUV DATOS");
        pulsar(w, "validar");
        pulsar(w, "aplicar");
        const QString razon =
            "La base de datos no pudo ejecutar la consulta: " +
            QString(ClinicaPrueba::enPostgresql() ? "relation \"noexiste\" does not exist"
                                                  : "no such table: NoExiste");
        QCOMPARE(textos(), (QStringList{"INCORRECTO\r\n\r\n" + razon,
                                        "La configuración presenta un error y no es posible "
                                        "aplicarla\r\n\r\n" +
                                            razon}));
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QCOMPARE(w.PanelCamposLST().fila(3).DatosCONFIG, QString());
    }

    // The search asks for its value under the field's title; the answer is bound.
    void busqueda()
    {
        QVERIFY(m_clinica->ejecutar("INSERT INTO Entidades (NoIdentificacion, Nombre) "
                                    "VALUES (?, ?)",
                                    {"E-1", "O'Brien"}));
        PlataformaPrueba &plataforma = *m_clinica->plataforma();
        plataforma.preguntasTexto.clear();
        // Two answers, because checking and applying each run the search and ask again. The
        // apostrophe would break the query if the answer were pasted into its text.
        plataforma.entradas << "O'Brien"
                            << "O'Brien";
        // A failed check leaves the test at once, so the guard is what takes unused answers away
        // before another test can receive them.
        const auto restaurar = qScopeGuard([&] { plataforma.entradas.clear(); });
        const auto preguntas = [&] {
            QStringList l;
            for (const PlataformaPrueba::PreguntaTexto &p : plataforma.preguntasTexto)
                l << p.texto;
            return l;
        };
        APLwDocumentosAdmin w;
        panelesprueba::nueva(w, campos());
        elegir(w, 5);
        const QString c =
            "SELECT Nombre FROM Entidades WHERE Nombre LIKE `%<Valor a Buscar>%`;ZUV Datos";
        // The text in angle brackets marks where the answer goes. It stays in the report and in
        // the stored configuration, so each later search can ask for a new value.
        escribir(w, c);
        pulsar(w, "validar");
        QCOMPARE(textos(), QStringList{c + "\r\n\r\nResultado: 1 registros"});
        QCOMPARE(preguntas(), QStringList{"Título cpoBusca"});
        pulsar(w, "aplicar");
        QCOMPARE(preguntas().size(), 2);
        QCOMPARE(w.PanelCamposLST().fila(5).DatosCONFIG, c);
        // A search field keeps the query itself on its control, not the rows found, unlike the
        // list in consultaConFilas().
        QCOMPARE(w.DocumentoPAG()->campo(5).busquedaTag, c);
        QCOMPARE(imagenAplicar(w), "icoSaved");
    }

    // ---- formulas ----------------------------------------------------------------

    void formula()
    {
        APLwDocumentosAdmin w;
        panelesprueba::nueva(w, campos());
        w.DocumentoPAG()->fijarValor(7, "70", "70");
        elegir(w, 6);
        escribir(w, "[cpoNum]/4");
        pulsar(w, "validar");
        QVERIFY(textos().value(0).startsWith("[cpoNum]/4\r\n\r\n- Campos existentes: \r\n"));
        QVERIFY(textos().value(0).endsWith("- Resultado:\r\n70/4 = 17,5"));
        pulsar(w, "aplicar");
        QCOMPARE(textos().size(), 1);
        QCOMPARE(w.PanelCamposLST().fila(6).DatosCONFIG, "[cpoNum]/4");
        QCOMPARE(w.DocumentoPAG()->campo(6).igualTag, "[cpoNum]/4");
        QCOMPARE(w.DocumentoPAG()->campo(6).igualAyuda, "[cpoNum]/4");
        QCOMPARE(imagenAplicar(w), "icoSaved");
    }

    // The formula reads the very field it belongs to. The report first finds cpoCalc among the
    // existing fields and then marks it as no valid object, so existing is not enough to be
    // usable.
    void formulaRechazada()
    {
        APLwDocumentosAdmin w;
        panelesprueba::nueva(w, campos());
        elegir(w, 6);
        escribir(w, "[cpoCalc]+1");
        pulsar(w, "validar");
        pulsar(w, "aplicar");
        const QStringList t = textos();
        QCOMPARE(t.size(), 2);
        QVERIFY(t.at(0).startsWith("INCORRECTO\r\n\r\n- Campos existentes: \r\ncpoCalc: OK"));
        QVERIFY(t.at(0).endsWith("cpoCalc: {OBJETO NO VALIDO}\r\n\r\n\r\n- Resultado:"));
        // The refusal says why, with the report "Validar" shows.
        QCOMPARE(t.at(1), "La configuración presenta un error y no es posible "
                          "aplicarla\r\n\r\nResultado: ERR\r\n\r\n" +
                              t.at(0).mid(QString("INCORRECTO\r\n\r\n").size()));
        QCOMPARE(w.PanelCamposLST().fila(6).DatosCONFIG, QString());
        QCOMPARE(w.DocumentoPAG()->campo(6).igualTag, QString());
    }

    // Two calculated fields reading each other: both buttons name them and
    // nothing is applied.
    void formulaEnCiclo()
    {
        QVector<CampoRegistro> c = campos();
        CampoRegistro otro = fila(8, "cpoOtro", "CPOCA");
        // Only half of the cycle is stored: cpoOtro reads cpoCalc, which has no formula yet. The
        // other half is the text typed below, so the panel must look at the typed formula together
        // with the stored ones.
        otro.DatosCONFIG = "[cpoCalc]+1";
        c << otro;
        APLwDocumentosAdmin w;
        panelesprueba::nueva(w, c);
        // With a number in cpoOtro, an empty value cannot be the cause of the refusal.
        w.DocumentoPAG()->fijarValor(8, "0", "0");
        elegir(w, 6);
        escribir(w, "[cpoOtro]+1");
        pulsar(w, "validar");
        pulsar(w, "aplicar");
        const QStringList t = textos();
        QCOMPARE(t.size(), 2);
        QVERIFY(t.at(0).startsWith("INCORRECTO\r\n\r\n- Campos existentes: \r\ncpoOtro: OK"));
        QVERIFY(t.at(0).endsWith("- Resultado:\r\n[cpoOtro]+1 = {ERR: Los campos calculados se "
                                 "leen entre sí: 'Título cpoCalc' (cpoCalc) y 'Título cpoOtro' "
                                 "(cpoOtro)}"));
        QCOMPARE(t.at(1), "La configuración presenta un error y no es posible "
                          "aplicarla\r\n\r\nResultado: ERR\r\n\r\n" +
                              t.at(0).mid(QString("INCORRECTO\r\n\r\n").size()));
        QCOMPARE(w.PanelCamposLST().fila(6).DatosCONFIG, QString());
        QCOMPARE(w.DocumentoPAG()->campo(6).igualTag, QString());
    }

    // A formula that cannot be evaluated: the error, then "INCORRECTO" alone.
    void formulaSinEvaluar()
    {
        APLwDocumentosAdmin w;
        panelesprueba::nueva(w, campos());
        w.DocumentoPAG()->fijarValor(7, "0", "0");
        elegir(w, 6);
        escribir(w, "1/[cpoNum]");
        pulsar(w, "validar");
        QCOMPARE(textos(), (QStringList{"División por cero", "INCORRECTO\r\n\r\n"}));
    }
};

QTEST_MAIN(TstBotonesConfiguracion)
#include "tst_botonesconfiguracion.moc"
