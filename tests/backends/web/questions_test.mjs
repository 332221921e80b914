// Without a preset word the seven questions come in the input dialog: its
// caption, texts and layout as on the desktop, the answer selected, the
// last typed letter counting, Return for OK; Esc in the running program
// asks again, Esc or "Abbruch" in the dialog end the program with the end
// notice; the keys that answer stay in the dialog. A window made smaller
// while a question is open centres the question anew; the next question's
// set-up takes the new size.
import * as t from './lib.mjs';

const questions = [
  'Soll geozentrisch betrachtet werden (j/n) ? ',
  'Soll die Exzentrizität berücksichtigt werden (j/n) ? ',
  'Soll die Bahnneigung berücksichtigt werden (j/n) ? ',
  'Soll die Bahn gezeichnet werden (j/n) ? ',
  'Soll ein äußerer Planet betrachtet werden (j/n) ? ',
  'Soll nur die ekliptikale Bewegung gezeigt werden (j/n) ? ',
  'Soll kontinuierlich gezeichnet werden (j/n) ? ',
];

// The dialog as the page shows it; null while it is closed.
const dialogState = (page) => page.evaluate(() => {
  const d = document.getElementById('eingabe');
  if (d.hidden) return null;
  const box = (id) => { const e = document.getElementById(id); return { left: e.offsetLeft, width: e.offsetWidth }; };
  const edit = document.getElementById('edit');
  return {
    caption: document.getElementById('eingabe-titel').textContent,
    prompt: document.getElementById('label1').textContent,
    answer: edit.value,
    selected: edit.selectionStart === 0 && edit.selectionEnd === edit.value.length,
    focused: document.activeElement === edit,
    width: d.offsetWidth, left: d.offsetLeft, clientHeight: d.querySelector('.client').offsetHeight,
    edit: box('edit'), ok: box('okbtn'), esc: box('escbtn'), label: box('label1'),
    escHint: document.getElementById('escbtn').title,
    canvasWidth: document.getElementById('grafik').width,
  };
});

async function nextQuestion(page, prompt) {
  await page.waitForFunction((p) => {
    const d = document.getElementById('eingabe');
    return !d.hidden && document.getElementById('label1').textContent === p;
  }, { timeout: 20000 }, prompt);
  return dialogState(page);
}

const browser = await t.launch();
try {
  const page = await t.newPage(browser, 1024, 768);
  await page.goto(t.pageUrl());
  let d = await nextQuestion(page, questions[0]);
  const want = t.referenceLayout(questions[0], 'j');
  t.check(d.caption === 'Eingabe', `caption "${d.caption}"`);
  t.check(d.answer === 'j' && d.selected && d.focused, 'the proposed answer is not selected in the focused edit box');
  t.check(d.escHint === 'Abbruch des Programmes', 'the cancel button has no hint');
  t.check(d.width === want.dialogWidth && d.edit.left === want.editLeft && d.edit.width === want.editWidth &&
    d.ok.left === want.okLeft && d.esc.left === want.escLeft && d.label.left === want.labelLeft &&
    d.label.width === want.labelWidth && d.clientHeight === 167,
  `layout ${JSON.stringify(d)} against the desktop's ${JSON.stringify(want)}`);
  t.check(d.left === Math.trunc((1024 - d.width) / 2), 'the dialog is not centred');

  // A smaller window while a question is open: the question is centred in
  // it anew, the picture waits for the question's end, and the next
  // question's set-up takes the new size.
  await page.setViewport({ width: 800, height: 600 });
  const centred = await page.waitForFunction(() => {
    const d = document.getElementById('eingabe');
    return d.offsetLeft === Math.trunc((800 - d.offsetWidth) / 2) && d.offsetTop === Math.trunc((600 - d.offsetHeight) / 2);
  }, { timeout: 5000 }).then(() => true, () => false);
  t.check(centred, 'the open question is not centred in the smaller window');
  t.check((await t.canvasSize(page)).width === 1024, 'the picture changed while the question was open');

  // "n" then "j": the last letter counts.
  await page.keyboard.type('nj');
  await page.keyboard.press('Enter');
  for (let i = 1; i < questions.length; ++i) {
    d = await nextQuestion(page, questions[i]);
    t.check(d.answer.length === 1 && d.selected && d.focused, `question ${i + 1}: answer not proposed and selected`);
    if (i === 1) t.check(d.canvasWidth === 800, `the set-up kept the old size (${d.canvasWidth})`);
    if (i < questions.length - 1) await page.keyboard.type('n');
    await page.keyboard.press('Enter');
  }
  await page.waitForFunction(() => document.getElementById('eingabe').hidden, { timeout: 20000 });
  // The Return keys that answered stayed in the dialog.
  const codes = await t.codesSeen(page);
  t.check(codes === '', `the answers' keys reached the program: ${codes}`);
  // The scene runs: the picture keeps changing.
  const first = await t.canvasDigest(page);
  await t.sleep(600);
  t.check((await t.canvasDigest(page)) !== first, 'no animation after the questions');

  // Esc in the running program: a new set-up with the first question.
  await t.press(page, 'Escape');
  d = await nextQuestion(page, questions[0]);
  t.check(d !== null, 'Esc did not ask again');
  // Esc in the dialog ends the program.
  await page.keyboard.press('Escape');
  await t.waitForEnd(page);
  t.check(await page.evaluate(() => document.getElementById('eingabe').hidden), 'the dialog stays after the end');
  await page.close();

  // "Abbruch" ends the program too.
  const second = await t.newPage(browser, 1024, 768);
  await second.goto(t.pageUrl());
  await nextQuestion(second, questions[0]);
  await second.click('#escbtn');
  await t.waitForEnd(second);
  const notice = await second.evaluate(() => document.getElementById('ende').textContent);
  t.check(/beendet/.test(notice) && /neu laden/.test(notice), `end notice "${notice}"`);
  console.log('questions checked');
} finally {
  await browser.close();
}
